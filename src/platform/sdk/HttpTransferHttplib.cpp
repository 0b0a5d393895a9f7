// HttpTransfer natively: cpp-httplib, blocking on the worker thread that calls it.
#include "platform/sdk/HttpTransfer.h"

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <regex>

namespace platform {

// The cancel token's private side, for the exchanges below.
struct HttpTransferAccess {
    static bool Attach(HttpCancel& c, httplib::Client* client) { return c.Attach(client); }
    static void Detach(HttpCancel& c) { c.Detach(); }
};

void HttpCancel::Cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (client_) client_->stop(); // shuts the socket, so a blocked read returns now
}

bool HttpCancel::Attach(httplib::Client* client) {
    std::lock_guard lock(mutex_);
    if (cancelled_) return false;
    client_ = client;
    return true;
}

void HttpCancel::Detach() {
    std::lock_guard lock(mutex_);
    client_ = nullptr;
}

namespace {
using Clock = std::chrono::steady_clock;

std::unique_ptr<httplib::Client> MakeClient(const HttpAddress& address, const HttpLimits& limits) {
    auto client = std::make_unique<httplib::Client>(address.Origin());
    const auto timeout = std::chrono::duration<double>(std::max(0.05, limits.timeoutSeconds));
    client->set_connection_timeout(timeout);
    client->set_read_timeout(timeout);
    client->set_write_timeout(timeout);
    client->set_follow_location(false); // redirects are checked below, one by one
    client->enable_server_certificate_verification(true);
    if (!limits.caCertFile.empty()) client->set_ca_cert_path(limits.caCertFile);
    if (!address.user.empty()) client->set_basic_auth(address.user, address.password);
    return client;
}

// Where a redirect points, resolved against `from`; nothing when it names no usable address.
std::optional<HttpAddress> RedirectTarget(const HttpAddress& from, const std::string& location) {
    if (location.empty()) return std::nullopt;
    if (location[0] == '/') {
        HttpAddress next = from;
        next.target = location;
        return next;
    }
    return HttpAddress::Parse(location);
}

struct Exchange {
    HttpResult result;
    std::string location;
    bool redirected = false;
};

// One GET of `address`, collecting at most `limits.maxBodyBytes` before the deadline.
// Registers `client` with the exchange's cancel token for its lifetime.
class CancelScope {
public:
    CancelScope(HttpCancel* cancel, httplib::Client* client) : cancel_(cancel) {
        if (cancel_ && !HttpTransferAccess::Attach(*cancel_, client)) refused_ = true;
    }
    ~CancelScope() {
        if (cancel_ && !refused_) HttpTransferAccess::Detach(*cancel_);
    }
    bool refused() const { return refused_; }

private:
    HttpCancel* cancel_;
    bool refused_ = false;
};

bool Cancelled(const HttpLimits& limits) {
    return limits.cancel && limits.cancel->cancelled();
}

Exchange GetOnce(const HttpAddress& address, const HttpLimits& limits, Clock::time_point deadline) {
    Exchange x;
    auto client = MakeClient(address, limits);
    const CancelScope scope(limits.cancel, client.get());
    if (scope.refused()) {
        x.result.error = "cancelled";
        return x;
    }
    bool tooLarge = false, late = false;
    auto onResponse = [&](const httplib::Response& r) {
        x.result.status = r.status;
        x.redirected = r.status >= 300 && r.status < 400;
        if (x.redirected) x.location = r.get_header_value("Location");
        return !x.redirected;
    };
    auto onContent = [&](const char* data, size_t size) {
        if (Clock::now() > deadline) return !(late = true);
        if (x.result.body.size() + size > limits.maxBodyBytes) return !(tooLarge = true);
        x.result.body.append(data, size);
        return true;
    };
    const auto res = client->Get(address.target, onResponse, onContent);
    if (x.redirected) return x;
    if (Cancelled(limits)) x.result.error = "cancelled";
    else if (tooLarge) x.result.error = "answer larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
    else if (late || (!res && res.error() == httplib::Error::Read)) x.result.error = "timed out";
    else if (!res) x.result.error = httplib::to_string(res.error());
    else if (x.result.status < 200 || x.result.status >= 300)
        x.result.error = "status " + std::to_string(x.result.status);
    else x.result.ok = true;
    if (!x.result.ok) x.result.body.clear();
    return x;
}
} // namespace

HttpResult HttpTransfer::Get(std::string_view url, const HttpLimits& limits) {
    auto address = HttpAddress::Parse(url);
    if (!address) return {false, 0, {}, "not an http or https address"};
    if (address->scheme == "https" && !SupportsHttps()) return {false, 0, {}, "https is not supported by this build"};
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(limits.timeoutSeconds));
    for (int hop = 0;; ++hop) {
        Exchange x = GetOnce(*address, limits, deadline);
        if (!x.redirected) return x.result;
        const auto next = RedirectTarget(*address, x.location);
        if (!next || !next->SameOrigin(*address))
            return {false, x.result.status, {}, "redirect to another host not followed"};
        if (hop >= limits.maxRedirects) return {false, x.result.status, {}, "too many redirects"};
        address = next;
    }
}

HttpResult HttpTransfer::Post(std::string_view url, std::string_view contentType, const std::string& body,
                              const HttpLimits& limits) {
    const auto address = HttpAddress::Parse(url);
    if (!address) return {false, 0, {}, "not an http or https address"};
    if (address->scheme == "https" && !SupportsHttps()) return {false, 0, {}, "https is not supported by this build"};
    auto client = MakeClient(*address, limits);
    const CancelScope scope(limits.cancel, client.get());
    if (scope.refused()) return {false, 0, {}, "cancelled"};
    const auto res = client->Post(address->target, body, std::string(contentType));
    HttpResult r;
    if (!res) {
        r.error = Cancelled(limits)                     ? "cancelled"
                  : res.error() == httplib::Error::Read ? "timed out"
                                                        : httplib::to_string(res.error());
        return r;
    }
    r.status = res->status;
    r.ok = r.status >= 200 && r.status < 300;
    if (!r.ok) r.error = "status " + std::to_string(r.status);
    return r;
}

bool HttpTransfer::HasWorkerThreads() {
    return true;
}

bool HttpTransfer::SupportsHttps() {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    return true;
#else
    return false;
#endif
}

} // namespace platform
