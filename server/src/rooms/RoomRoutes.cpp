#include "rooms/RoomRoutes.h"

#include "core/Http.h"
#include "core/ServerContext.h"

namespace pellamo::server {

std::vector<Migration> RoomMigrations() {
    return {};
}

void RegisterRoomRoutes(httplib::Server& http, ServerContext& ctx) {
    (void)http;
    (void)ctx;
}

} // namespace pellamo::server
