// HttpTransfer natively: cpp-httplib, blocking on the worker thread that calls it. The library
// limits each read and write only, and keeps every header line it is sent, so each exchange runs
// under an HttpWatchdog (the one deadline, from connect to the last byte, redirects included) and
// reads its replies through an HttpBudgetStream (the byte caps).
#include "platform/sdk/HttpTransfer.h"

#include <httplib.h>
#include <pthread.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <memory>
#include <type_traits>

#include "platform/sdk/HttpBudgetStream.h"
#include "platform/sdk/HttpTlsStream.h"
#include "platform/sdk/HttpWatchdog.h"

namespace platform {

// The cancel token's private side, for the exchanges below.
struct HttpTransferAccess {
    static bool Attach(HttpCancel& c, std::function<void()> stop) { return c.Attach(std::move(stop)); }
    static void Detach(HttpCancel& c) { c.Detach(); }
};

namespace {
using Clock = std::chrono::steady_clock;

// Chunk framing and trailers may add this much to twice the body cap: ample for any sane server.
constexpr std::size_t kFramingAllowance = std::size_t{64} * 1024;

#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
template <class Base> constexpr bool kTls = std::is_same_v<Base, httplib::SSLClient>;
#else
template <class Base> constexpr bool kTls = false;
#endif

int Millis(time_t sec, time_t usec) {
    return static_cast<int>(std::min<long long>(static_cast<long long>(sec) * 1000 + usec / 1000, 3'600'000));
}

// A client of the library whose connections are read through the exchange's byte budget.
template <class Base> class BudgetedClient final : public Base {
public:
    BudgetedClient(const HttpAddress& address, HttpReplyBudget& budget)
            : Base(address.host, address.port), budget_(budget) {}

private:
    // The library opens each connection's stream for its request writer and reply parser here (a
    // private virtual member: a subclass may override it, not call it); both go through the budget.
    bool process_socket(const typename Base::Socket& socket, std::function<bool(httplib::Stream&)> callback) override {
        auto budgeted = [&](httplib::Stream& inner) {
            HttpBudgetStream stream(inner, budget_);
            return callback(stream);
        };
        if constexpr (kTls<Base>) {
            HttpTlsStream tls(socket.sock, socket.ssl, Millis(this->read_timeout_sec_, this->read_timeout_usec_),
                              Millis(this->write_timeout_sec_, this->write_timeout_usec_));
            return budgeted(tls);
        } else {
            return httplib::detail::process_client_socket(socket.sock, this->read_timeout_sec_,
                                                          this->read_timeout_usec_, this->write_timeout_sec_,
                                                          this->write_timeout_usec_, budgeted);
        }
    }

    HttpReplyBudget& budget_;
};

// What one request watches over all its hops: the deadline, the reply's budget, what it refused.
struct Guard {
    explicit Guard(Clock::time_point deadline) : watchdog(deadline) {}
    HttpWatchdog watchdog;
    HttpReplyBudget budget;
    bool headersRead = false;
    bool compressed = false;
    bool bodyTooLarge = false;
};

// What a request sends.
struct Outgoing {
    const char* method;
    std::string_view contentType;
    const std::string* body; ///< null for a GET
};

// Registers the exchange's watchdog with its cancel token for the token's lifetime.
class CancelScope {
public:
    CancelScope(HttpCancel* cancel, HttpWatchdog& watchdog) : cancel_(cancel) {
        if (cancel_ && !HttpTransferAccess::Attach(*cancel_, [&watchdog] { watchdog.Stop(); })) refused_ = true;
    }
    ~CancelScope() {
        if (cancel_ && !refused_) HttpTransferAccess::Detach(*cancel_);
    }
    CancelScope(const CancelScope&) = delete;
    CancelScope& operator=(const CancelScope&) = delete;
    bool refused() const { return refused_; }

private:
    HttpCancel* cancel_;
    bool refused_ = false;
};

// OpenSSL writes to its socket with plain write(), so a write to a connection that the peer or
// the watchdog has shut raises SIGPIPE, which ends the game. The signal is held on this thread for
// the exchange, and one it raised is taken back before the hold ends, so the write fails instead.
class SigpipeHold {
public:
    SigpipeHold() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
    }
    ~SigpipeHold() {
        const timespec none{0, 0};
        if (!pendingBefore_)
            while (sigtimedwait(&pipe_, nullptr, &none) == SIGPIPE) {}
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    SigpipeHold(const SigpipeHold&) = delete;
    SigpipeHold& operator=(const SigpipeHold&) = delete;

private:
    sigset_t pipe_;
    sigset_t before_;
    bool pendingBefore_ = false;
};

bool Cancelled(const HttpLimits& limits) {
    return limits.cancel && limits.cancel->cancelled();
}

std::unique_ptr<httplib::ClientImpl> MakeClient(const HttpAddress& address, const HttpLimits& limits, Guard& guard) {
    std::unique_ptr<httplib::ClientImpl> client;
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    if (address.scheme == "https") client = std::make_unique<BudgetedClient<httplib::SSLClient>>(address, guard.budget);
#endif
    if (!client) client = std::make_unique<BudgetedClient<httplib::ClientImpl>>(address, guard.budget);
    // The library's own limits are per step; the watchdog ends the exchange as a whole, and they
    // give it a second more so that it is always the one that ends a slow exchange.
    const auto left = std::chrono::duration<double>(guard.watchdog.secondsLeft() + 1.0);
    client->set_connection_timeout(left);
    client->set_read_timeout(left);
    client->set_write_timeout(left);
    client->set_socket_options([&guard](::socket_t sock) { guard.watchdog.Adopt(sock); });
    client->set_follow_location(false); // redirects are checked below, one by one
    client->set_decompress(false);      // the reply is asked for uncompressed; a compressed one is refused
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    client->enable_server_certificate_verification(true);
    if (!limits.caCertFile.empty()) client->set_ca_cert_path(limits.caCertFile);
#endif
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

std::size_t SaturatingSum(std::size_t a, std::size_t b) {
    return a > SIZE_MAX - b ? SIZE_MAX : a + b;
}

bool IsIdentity(std::string encoding) {
    for (char& c : encoding) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return encoding.empty() || encoding == "identity";
}

// Why the exchange failed, in words; "" when the reply arrived whole.
std::string Failure(const httplib::Result& res, const HttpLimits& limits, const Guard& g) {
    if (Cancelled(limits)) return "cancelled";
    if (res) return ""; // whole, even if the deadline passed as the last byte came
    if (g.watchdog.expired() || g.watchdog.secondsLeft() <= 0.0) return "timed out";
    if (g.compressed) return "compressed answer not asked for";
    if (g.budget.overrun && !g.headersRead)
        return "headers larger than " + std::to_string(limits.maxHeaderBytes) + " bytes";
    if (g.bodyTooLarge || g.budget.overrun)
        return "answer larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
    if (g.budget.reset) return "connection reset";
    if (res.error() == httplib::Error::Read) return "connection closed before the answer ended";
    return httplib::to_string(res.error());
}

struct Hop {
    HttpResult result;
    std::string location;
    bool redirected = false;
};

// One request to `address`; a redirect is reported, not followed.
Hop SendOnce(const Outgoing& out, const HttpAddress& address, const HttpLimits& limits, Guard& guard) {
    Hop x;
    auto client = MakeClient(address, limits, guard);
    guard.budget = HttpReplyBudget{limits.maxHeaderBytes};
    guard.headersRead = false;
    httplib::Request req;
    req.method = out.method;
    req.path = address.target;
    req.headers.emplace("Accept-Encoding", "identity");
    if (out.body) {
        req.body = *out.body;
        req.headers.emplace("Content-Type", std::string(out.contentType));
    }
    req.response_handler = [&](const httplib::Response& r) {
        guard.headersRead = true;
        x.result.status = r.status;
        x.redirected = r.status >= 300 && r.status < 400;
        if (x.redirected) x.location = r.get_header_value("Location");
        if (x.redirected) return false;
        if (!IsIdentity(r.get_header_value("Content-Encoding"))) return !(guard.compressed = true);
        guard.budget.left = SaturatingSum(SaturatingSum(limits.maxBodyBytes, limits.maxBodyBytes), kFramingAllowance);
        return true;
    };
    req.content_receiver = [&](const char* data, size_t size, uint64_t, uint64_t) {
        if (x.result.body.size() + size > limits.maxBodyBytes) return !(guard.bodyTooLarge = true);
        x.result.body.append(data, size);
        return true;
    };
    const auto res = client->send(req);
    if (x.redirected) return x;
    x.result.error = Failure(res, limits, guard);
    if (x.result.error.empty() && (x.result.status < 200 || x.result.status >= 300))
        x.result.error = "status " + std::to_string(x.result.status);
    x.result.ok = x.result.error.empty();
    if (!x.result.ok) x.result.body.clear();
    return x;
}

HttpResult Send(std::string_view url, const Outgoing& out, const HttpLimits& limits) {
    auto address = HttpAddress::Parse(url);
    if (!address) return {false, 0, {}, HttpAddress::Refusal(url)};
    if (address->scheme == "https" && !HttpTransfer::SupportsHttps())
        return {false, 0, {}, "https is not supported by this build"};
    const SigpipeHold hold;
    Guard guard(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(std::max(0.05, limits.timeoutSeconds))));
    const CancelScope scope(limits.cancel, guard.watchdog);
    if (scope.refused()) return {false, 0, {}, "cancelled"};
    for (int hop = 0;; ++hop) {
        Hop x = SendOnce(out, *address, limits, guard);
        if (!x.redirected) return x.result;
        const int status = x.result.status;
        if (out.body) return {false, status, {}, "status " + std::to_string(status)}; // a POST is never redirected
        const auto next = RedirectTarget(*address, x.location);
        if (!next || !next->SameOrigin(*address)) return {false, status, {}, "redirect to another host not followed"};
        if (hop >= limits.maxRedirects) return {false, status, {}, "too many redirects"};
        address = next;
    }
}
} // namespace

HttpResult HttpTransfer::Get(std::string_view url, const HttpLimits& limits) {
    return Send(url, Outgoing{"GET", {}, nullptr}, limits);
}

HttpResult HttpTransfer::Post(std::string_view url, std::string_view contentType, const std::string& body,
                              const HttpLimits& limits) {
    return Send(url, Outgoing{"POST", contentType, &body}, limits);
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
