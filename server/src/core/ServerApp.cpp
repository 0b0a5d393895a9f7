/*
 * Turns a Config into a listening server. Prepare brings up the database schema first, then the
 * bell, then the routes, and binds last, so the port opens only when the rest has succeeded. Serve
 * runs on the socket Prepare bound and returns after Stop, which may come from another thread. The
 * handlers use the one ServerContext by reference; it is declared before the HTTP server and so
 * outlives it.
 */
#include "core/ServerApp.h"

#include "Features.h"
#include "core/Http.h"
#include "core/Log.h"
#include "core/Migrations.h"
#include "core/Pg.h"

namespace pellamo::server {

ServerApp::ServerApp(Config config) : ctx_(std::make_unique<ServerContext>(std::move(config))) {}

ServerApp::~ServerApp() {
    Stop();
}

void ServerApp::Prepare() {
    ctx_->db.WaitUntilReachable(std::chrono::milliseconds(15000));
    {
        std::vector<Migration> all;
        // The list keeps the order of Features(). The daily's tables reference rooms and accounts,
        // so those must exist before its migration runs.
        for (const Feature& f : Features())
            for (Migration& m : f.migrations()) all.push_back(std::move(m));
        PgPool::Lease conn = ctx_->db.Acquire();
        RunMigrations(conn.get(), all);
    }
    ctx_->bell.Start();

    const int threads = ctx_->config.threads;
    // httplib calls this when listening starts, after Prepare has returned, so the count is
    // captured by value. The server takes ownership of the pool.
    http_.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // Without it every small answer waits for the peer's delayed ACK (some 40 ms).
    http_.set_tcp_nodelay(true);
    http_.set_payload_max_length(ctx_->config.maxBody);
    http_.set_read_timeout(10, 0);
    http_.set_write_timeout(10, 0);
    http_.set_keep_alive_max_count(1000);
    InstallGuards();

    http_.Get("/v1/health", Route("health", [](const httplib::Request&, httplib::Response& res) {
                  ReplyJson(res, 200, {{"ok", true}});
              }));
    // Unlike health, this makes a round trip to both engines. The bell's state is only reported:
    // false there does not fail the check.
    http_.Get("/v1/ready", Route("ready", [this](const httplib::Request&, httplib::Response& res) {
                  PgPool::Lease conn = ctx_->db.Acquire(std::chrono::milliseconds(1000));
                  PgExec(conn.get(), "SELECT 1");
                  ctx_->redis.Command({"PING"});
                  ReplyJson(res, 200, {{"ok", true}, {"bell", ctx_->bell.Listening()}});
              }));
    for (const Feature& f : Features()) f.registerRoutes(http_, *ctx_);
    http_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // An answer that already has a body, such as a route's own 404, is kept.
        if (!res.body.empty()) return;
        if (res.status == 404) ReplyError(res, ApiError(404, "not_found", "no such route"));
        if (res.status == 413) ReplyError(res, ApiError(413, "too_large", "the body is too large"));
        if (res.status == 400) ReplyError(res, BadRequest("bad request"));
    });

    // Port 0 lets the system pick a free port. Both ways of binding end in -1 on failure, so one
    // check serves both.
    port_ = ctx_->config.port == 0
                ? http_.bind_to_any_port(ctx_->config.listen)
                : (http_.bind_to_port(ctx_->config.listen, ctx_->config.port) ? ctx_->config.port : -1);
    if (port_ < 0) throw std::runtime_error("cannot listen on the address asked for");
}

void ServerApp::InstallGuards() {
    const std::set<std::string>& origins = ctx_->config.corsOrigins;
    // Runs before routing. A request without an Origin header goes straight on; a listed origin
    // gets its headers here, so they are also on the route's later answer.
    http_.set_pre_routing_handler([&origins](const httplib::Request& req, httplib::Response& res) {
        if (!req.has_header("Origin")) return httplib::Server::HandlerResponse::Unhandled;
        const std::string origin = req.get_header_value("Origin");
        if (!origins.count(origin)) {
            ReplyError(res, ApiError(403, "origin_refused", "this page's origin is not allowed"));
            return httplib::Server::HandlerResponse::Handled;
        }
        res.set_header("Access-Control-Allow-Origin", origin);
        res.set_header("Vary", "Origin");
        // A preflight ends here, so no route has to handle OPTIONS.
        if (req.method == "OPTIONS") {
            res.set_header("Access-Control-Allow-Methods", "GET, POST");
            res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type, Last-Event-ID");
            res.set_header("Access-Control-Max-Age", "600");
            res.status = 204;
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

void ServerApp::Serve() {
    http_.listen_after_bind();
}

void ServerApp::Stop() {
    // Set before the server stops: open streams hold request threads, and Serve returns only once
    // those threads have finished.
    ctx_->stopping = true;
    http_.stop();
    ctx_->bell.Stop();
}

} // namespace pellamo::server
