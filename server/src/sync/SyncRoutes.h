// Device linking and the synced documents: accounts, link codes, and compare-and-swap writes of
// saves, progress, best times, the streak and the player's photos.
#pragma once

#include <httplib.h>

#include <vector>

#include "core/Migrations.h"

namespace pellamo::server {

struct ServerContext;

std::vector<Migration> SyncMigrations();
void RegisterSyncRoutes(httplib::Server& http, ServerContext& ctx);

} // namespace pellamo::server
