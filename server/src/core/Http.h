// What every route shares: JSON answers, the error shape, body parsing with field checks, the
// caller's token and the key rate limits count by.
#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace pellamo::server {

struct ServerContext;

/// A refusal answered as `{"error": {"code", "message"}}`; nothing was changed.
struct ApiError : std::runtime_error {
    ApiError(int status, std::string code, const std::string& message, int retryAfter = 0)
            : std::runtime_error(message), status(status), code(std::move(code)), retryAfterSeconds(retryAfter) {}
    int status;
    std::string code;
    int retryAfterSeconds;
};

void ReplyJson(httplib::Response& res, int status, const nlohmann::json& body);
void ReplyError(httplib::Response& res, const ApiError& e);
ApiError BadRequest(const std::string& message);

/// The body as a JSON object; 413 over `maxBytes`, 400 when it is not a JSON object.
nlohmann::json ParseBody(const httplib::Request& req, size_t maxBytes);

// Field readers: 400 bad_request when the field is missing (and has no default), of the wrong
// type or out of range.
std::string StringField(const nlohmann::json& body, const char* key, size_t minLen, size_t maxLen,
                        const std::function<bool(char)>& allowed, std::optional<std::string> fallback = {});
long long IntField(const nlohmann::json& body, const char* key, long long lo, long long hi,
                   std::optional<long long> fallback = {});
double NumberField(const nlohmann::json& body, const char* key, double lo, double hi);
bool BoolField(const nlohmann::json& body, const char* key, bool fallback);
bool IsIdChar(char c);   // [A-Za-z0-9_-]
bool IsNameChar(char c); // printable, no control characters (UTF-8 bytes pass)

/// The bearer token (header, or `?token=` for browser event streams); "" without one.
std::string BearerToken(const httplib::Request& req);
/// The caller's address (X-Forwarded-For's first entry with --trust-proxy).
std::string ClientAddress(const httplib::Request& req, const ServerContext& ctx);
/// Counts the request against `bucket`; throws 429 rate_limited when over.
void Limit(ServerContext& ctx, const std::string& bucket, const std::string& client, int limit, int windowMs);
/// Counts a request that carries a token both per token and per address (a caller inventing
/// tokens still meets the address's limit); throws 429 when either is over.
void LimitTokenAndAddress(ServerContext& ctx, const httplib::Request& req, const std::string& bucket, int tokenLimit,
                          int addressLimit, int windowMs);

using RouteHandler = std::function<void(const httplib::Request&, httplib::Response&)>;
/// Wraps a route: answers ApiError as its error, a lost engine as 503, anything else as 500, and
/// logs the route's name, status and time (never the path's ids, the body or the caller).
httplib::Server::Handler Route(std::string name, RouteHandler handler);

} // namespace pellamo::server
