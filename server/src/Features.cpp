// One line per feature. A feature's folder holds its routes and migrations.
#include "Features.h"

#include "rooms/RoomRoutes.h"
#include "daily/DailyRoutes.h"
#include "sync/SyncRoutes.h"

namespace pellamo::server {

const std::vector<Feature>& Features() {
    static const std::vector<Feature> all{
        {"rooms", RoomMigrations, RegisterRoomRoutes},
        {"sync", SyncMigrations, RegisterSyncRoutes},
        {"daily", DailyMigrations, RegisterDailyRoutes},
    };
    return all;
}

} // namespace pellamo::server
