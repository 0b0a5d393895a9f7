// Rooms: create, join by code, snapshot, the event stream and the ops (grab, move, drop,
// release), leave.
#pragma once

#include <httplib.h>

#include <vector>

#include "core/Migrations.h"

namespace pellamo::server {

struct ServerContext;

std::vector<Migration> RoomMigrations();
void RegisterRoomRoutes(httplib::Server& http, ServerContext& ctx);

} // namespace pellamo::server
