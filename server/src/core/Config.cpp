/*
 * Builds the server's settings from the environment and then the command line, so a --pg flag
 * replaces PELLAMO_PG, while --cors-origin adds to the origins already given. Reading stops at the
 * first bad flag, with the reason in error and no Config returned.
 */
#include "core/Config.h"

#include <algorithm>
#include <cstdlib>

namespace pellamo::server {
namespace {

// The whole string must be a number from lo to hi: "80x" and "" fail, and out keeps its old value.
// strtol clamps an overflowing number, which the range check then refuses.
bool ToInt(const std::string& s, int lo, int hi, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// Empty items are skipped, so "a,,b," adds a and b; spaces are not trimmed.
void AddOrigins(const std::string& list, std::set<std::string>& out) {
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = list.find(',', start);
        const std::string one = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!one.empty()) out.insert(one);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

} // namespace

// The caller must pass error empty, since the loop takes any text in it as a failure.
std::optional<Config> ParseConfig(const std::vector<std::string>& args, std::string& error) {
    Config c;
    if (const char* pg = std::getenv("PELLAMO_PG")) c.pgConnInfo = pg;
    if (const char* origins = std::getenv("PELLAMO_CORS_ORIGINS")) AddOrigins(origins, c.corsOrigins);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--trust-proxy") {
            c.trustProxy = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        const std::string v = args[++i];
        auto number = [&](int lo, int hi, int& out) {
            if (!ToInt(v, lo, hi, out)) error = "bad value for " + a;
        };
        if (a == "--listen") {
            c.listen = v;
        } else if (a == "--port") {
            number(0, 65535, c.port);
        } else if (a == "--pg") {
            c.pgConnInfo = v;
        } else if (a == "--redis") {
            // The last colon splits host from port, so ::1:6379 gives host ::1 and port 6379.
            const size_t colon = v.rfind(':');
            if (colon == std::string::npos || !ToInt(v.substr(colon + 1), 1, 65535, c.redisPort))
                error = "--redis wants HOST:PORT";
            else c.redisHost = v.substr(0, colon);
        } else if (a == "--threads") {
            number(8, 4096, c.threads);
        } else if (a == "--db-pool") {
            number(1, 1024, c.dbPool);
        } else if (a == "--cors-origin") {
            AddOrigins(v, c.corsOrigins);
        } else if (a == "--code-ttl") {
            number(1, 30 * 24 * 3600, c.codeTtlSeconds);
        } else if (a == "--limit-scale") {
            // Load tests multiply every rate limit; production keeps 1.
            int scale = 1;
            number(1, 1000000, scale);
            // Scales what is set so far, so order counts: --address-read-limit 50 before
            // --limit-scale 10 ends as 500, after it as 50.
            c.opsPerSecond *= scale;
            c.readsPerSecond *= scale;
            c.addressOpsPerSecond *= scale;
            c.addressReadsPerSecond *= scale;
            c.createPerMinute *= scale;
            c.joinPerMinute *= scale;
        } else if (a == "--address-read-limit") {
            number(1, 1000000, c.addressReadsPerSecond);
        } else if (a == "--lease-ms") {
            number(100, 600000, c.leaseMs);
        } else {
            error = "unknown flag " + a;
        }
        if (!error.empty()) return std::nullopt;
    }
    if (c.pgConnInfo.empty()) {
        error = "no PostgreSQL connection string (--pg or PELLAMO_PG)";
        return std::nullopt;
    }
    // Done after all flags, so --threads may stand anywhere; with 8 threads at most 4 stay
    // reserved.
    c.reservedThreads = std::min(c.reservedThreads, c.threads / 2);
    return c;
}

} // namespace pellamo::server
