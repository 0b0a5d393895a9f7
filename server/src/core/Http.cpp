/*
 * Turns HTTP requests into checked values and failures into JSON answers. A handler wrapped by
 * Route parses its body, reads fields from it and counts the caller against the limits; each of
 * those helpers throws ApiError at the first problem. Route catches what the handler throws and
 * writes the reply, so the checks need no response object and nothing after a failed one runs.
 */
#include "core/Http.h"

#include <chrono>
#include <cmath>

#include "core/Log.h"
#include "core/Pg.h"
#include "core/Redis.h"
#include "core/ServerContext.h"

namespace pellamo::server {

using nlohmann::json;

// dump() throws on a string that is not valid UTF-8; inside a handler that ends as Route's 500.
void ReplyJson(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void ReplyError(httplib::Response& res, const ApiError& e) {
    // Zero means there is no advice on when to retry, so the header is left out.
    if (e.retryAfterSeconds > 0) res.set_header("Retry-After", std::to_string(e.retryAfterSeconds));
    ReplyJson(res, e.status, {{"error", {{"code", e.code}, {"message", e.what()}}}});
}

ApiError BadRequest(const std::string& message) {
    return ApiError(400, "bad_request", message);
}

json ParseBody(const httplib::Request& req, size_t maxBytes) {
    // Checked before parsing, so an oversized body costs no parser work.
    if (req.body.size() > maxBytes) throw ApiError(413, "too_large", "the body is too large");
    // The false turns off parser exceptions: a syntax error comes back as a discarded value and
    // becomes a 400 here, where a thrown one would reach Route as a 500.
    json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded()) throw ApiError(400, "bad_json", "the body is not JSON");
    if (!body.is_object()) throw BadRequest("the body must be a JSON object");
    return body;
}

bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool IsNameChar(char c) {
    // char may be signed: the UTF-8 byte 0xC3 would then be -61 and fail the 0x20 test, while as
    // unsigned it is 195 and passes.
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u != 0x7f;
}

// A null counts as missing. The fallback is returned unchecked, so it may be shorter than minLen
// or hold characters that allowed refuses. Lengths and the character test work on bytes: a
// two-byte UTF-8 letter counts as two.
std::string StringField(const json& body, const char* key, size_t minLen, size_t maxLen,
                        const std::function<bool(char)>& allowed, std::optional<std::string> fallback) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null()) {
        if (fallback) return *fallback;
        throw BadRequest(std::string(key) + " is missing");
    }
    if (!it->is_string()) throw BadRequest(std::string(key) + " must be a string");
    const std::string s = it->get<std::string>();
    if (s.size() < minLen || s.size() > maxLen) throw BadRequest(std::string(key) + " has the wrong length");
    for (char c : s)
        if (!allowed(c)) throw BadRequest(std::string(key) + " holds a character it may not");
    return s;
}

long long IntField(const json& body, const char* key, long long lo, long long hi, std::optional<long long> fallback) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null()) {
        if (fallback) return *fallback;
        throw BadRequest(std::string(key) + " is missing");
    }
    // Goes by how the number was written: 5 passes, 5.0 is parsed as floating point and refused.
    if (!it->is_number_integer()) throw BadRequest(std::string(key) + " must be an integer");
    const long long v = it->get<long long>();
    if (v < lo || v > hi) throw BadRequest(std::string(key) + " is out of range");
    return v;
}

double NumberField(const json& body, const char* key, double lo, double hi) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_number()) throw BadRequest(std::string(key) + " must be a number");
    const double v = it->get<double>();
    // NaN compares false with both bounds, so the range test alone would let it through.
    if (!std::isfinite(v) || v < lo || v > hi) throw BadRequest(std::string(key) + " is out of range");
    return v;
}

bool BoolField(const json& body, const char* key, bool fallback) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null()) return fallback;
    if (!it->is_boolean()) throw BadRequest(std::string(key) + " must be true or false");
    return it->get<bool>();
}

std::string BearerToken(const httplib::Request& req) {
    const std::string auth = req.get_header_value("Authorization");
    // rfind from position 0 is a prefix test, and 7 is the length of "Bearer ". The header wins
    // over the query parameter when both are present.
    if (auth.rfind("Bearer ", 0) == 0) return auth.substr(7);
    if (req.has_param("token")) return req.get_param_value("token");
    return "";
}

std::string ClientAddress(const httplib::Request& req, const ServerContext& ctx) {
    if (ctx.config.trustProxy) {
        const std::string forwarded = req.get_header_value("X-Forwarded-For");
        // "a, b" gives "a"; without a comma find answers npos and the whole value is taken.
        if (!forwarded.empty()) return forwarded.substr(0, forwarded.find(','));
    }
    return req.remote_addr;
}

void Limit(ServerContext& ctx, const std::string& bucket, const std::string& client, int limit, int windowMs) {
    int retry = 0;
    if (!ctx.limits.Allow(bucket, client, limit, windowMs, retry))
        throw ApiError(429, "rate_limited", "too many requests", retry);
}

void LimitTokenAndAddress(ServerContext& ctx, const httplib::Request& req, const std::string& bucket, int tokenLimit,
                          int addressLimit, int windowMs) {
    int retry = 0;
    // The prefixes keep a token and an address with the same text in separate counters. Tokens
    // alike in their first 64 characters share one, and so do all requests without a token, so use
    // this only on routes that expect one.
    const std::vector<std::pair<std::string, int>> clients{{"t:" + BearerToken(req).substr(0, 64), tokenLimit},
                                                           {"a:" + ClientAddress(req, ctx), addressLimit}};
    if (!ctx.limits.AllowAll(bucket, clients, windowMs, retry))
        throw ApiError(429, "rate_limited", "too many requests", retry);
}

// The handler lives in the returned lambda and may run on several request threads at once, so
// state it captures must bear that. The std::exception branch has to stay last, as ApiError and
// PgError derive from it and would otherwise lose their own answers.
httplib::Server::Handler Route(std::string name, RouteHandler handler) {
    return [name = std::move(name), handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        const auto start = std::chrono::steady_clock::now();
        try {
            handler(req, res);
        } catch (const ApiError& e) {
            ReplyError(res, e);
        } catch (const PgError& e) {
            // Lost connections and a full pool are the engine's absence; anything else is ours.
            const bool away = e.sqlState.rfind("08", 0) == 0 || e.sqlState == "53300" || e.sqlState == "57P01";
            // PgPool's own errors, 08006 and 53300, end as 503 here; a broken unique constraint,
            // 23505, ends as 500.
            ReplyError(res, away ? ApiError(503, "unavailable", "the database is out of reach")
                                 : ApiError(500, "internal", "the server failed"));
            // Only the SQLSTATE is logged: PostgreSQL's message can quote row values.
            if (!away) LogError(name + ": database error " + e.sqlState);
        } catch (const RedisError&) {
            ReplyError(res, ApiError(503, "unavailable", "Redis is out of reach"));
        } catch (const std::exception&) {
            LogError(name + ": failed");
            ReplyError(res, ApiError(500, "internal", "the server failed"));
        }
        // Dividing microseconds by 1000.0 keeps the fraction: 1234 becomes 1.234 ms.
        const auto ms =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count() /
            1000.0;
        // Refusals such as 400 or 429 leave no line here.
        if (res.status >= 500) LogError(name + " " + std::to_string(res.status) + " " + std::to_string(ms) + " ms");
    };
}

} // namespace pellamo::server
