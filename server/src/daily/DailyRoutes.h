// The daily, compared: one picture at 8 x 8 per date for everyone, played through a room of one's
// own whose time the server takes from the ops it received (first grab to last piece placed), and
// a leaderboard per date in Redis (best time per account).
#pragma once

#include <httplib.h>

#include <vector>

#include "core/Migrations.h"

namespace pellamo::server {

struct ServerContext;

std::vector<Migration> DailyMigrations();
void RegisterDailyRoutes(httplib::Server& http, ServerContext& ctx);

} // namespace pellamo::server
