// A room's events as Server-Sent Events: everything after the reader's last event id, then live.
#pragma once

#include <httplib.h>

namespace pellamo::server {

struct ServerContext;

void StreamEvents(ServerContext& ctx, const httplib::Request& req, httplib::Response& res);

} // namespace pellamo::server
