// The server's features: each brings its migrations and registers its routes.
#pragma once

#include <httplib.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Migrations.h"

namespace pellamo::server {

struct ServerContext;

struct Feature {
    std::string name;
    std::function<std::vector<Migration>()> migrations;
    std::function<void(httplib::Server&, ServerContext&)> registerRoutes;
};

/// Every feature, in the order their migrations apply.
const std::vector<Feature>& Features();

} // namespace pellamo::server
