#pragma once
// HttpTransfer: one blocking HTTP or HTTPS exchange for the outside-service clients' worker
// threads (never the main thread). HTTPS verifies the server's certificate and host name against
// the system's trust store. Redirects are followed only within the same scheme, host and port.
// One deadline covers the whole exchange, redirects included; the reply's headers and body each
// have a byte cap, and the reply is asked for uncompressed (a compressed one is refused), so no
// server can hold a worker or fill the memory.

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct HttpTransferAccess;

/// Lets another thread end the exchanges of one worker at once (quitting, test resets): the
/// running exchange fails with "cancelled", and so does every later one until Reset.
class HttpCancel {
public:
    /// Ends the running exchange and refuses later ones. Any thread.
    void Cancel();
    /// Accepts exchanges again.
    void Reset();
    /// True after Cancel until Reset.
    bool cancelled() const;

private:
    friend struct HttpTransferAccess;
    bool Attach(std::function<void()> stop);
    void Detach();

    mutable std::mutex mutex_;
    std::function<void()> stop_;
    bool cancelled_ = false;
};

/// An address split into the parts the transfer needs; credentials never appear in `Redacted`.
struct HttpAddress {
    std::string scheme; ///< "http" or "https"
    std::string host;
    int port = 0;
    std::string target; ///< path and query, at least "/"
    std::string user;   ///< from "user:password@", sent as basic authentication
    std::string password;

    /// The longest address accepted; a longer one is refused as bad input.
    static constexpr std::size_t kMaxLength = 2048;

    /// Splits `url` (a plain scan, no recursion, so any input is safe); nothing for an address
    /// that is not http(s)://[user[:password]@]host[:port][/...] or is longer than kMaxLength.
    static std::optional<HttpAddress> Parse(std::string_view url);
    /// Why `url` is refused, in words for a log line ("" when Parse accepts it).
    static std::string Refusal(std::string_view url);
    /// scheme://host:port — what the transfer connects to.
    std::string Origin() const;
    /// The address for log lines: origin and path, without credentials or query.
    std::string Redacted() const;
    /// True when the exchange uses the same scheme, host and port as `other`.
    bool SameOrigin(const HttpAddress& other) const;
};

/// Limits of one exchange.
struct HttpLimits {
    double timeoutSeconds = 5.0; ///< the whole exchange, from connect to the last byte, redirects included
    std::size_t maxBodyBytes = std::size_t{1024} * 1024; ///< a longer answer fails with "answer larger than"
    std::size_t maxHeaderBytes = std::size_t{64} * 1024; ///< status line and headers ("headers larger than")
    int maxRedirects = 3;                                ///< same-origin redirects followed
    std::string caCertFile;       ///< PEM file trusted instead of the system store; "" for the system's
    HttpCancel* cancel = nullptr; ///< ends the exchange early when cancelled; not owned
};

/// What came back: a status and body on success, else a one-line reason.
struct HttpResult {
    bool ok = false; ///< an answer with status 200..299 arrived in full
    int status = 0;  ///< the last status seen (0 when none)
    std::string body;
    std::string error; ///< why it failed; empty on success
};

class HttpTransfer {
public:
    /// GETs `url` within `limits`. Blocks; worker threads only.
    static HttpResult Get(std::string_view url, const HttpLimits& limits);
    /// POSTs `body` as `contentType` to `url` within `limits`. Blocks; worker threads only.
    static HttpResult Post(std::string_view url, std::string_view contentType, const std::string& body,
                           const HttpLimits& limits);
    /// True when this build can verify HTTPS servers (the HTTP library was built with TLS).
    static bool SupportsHttps();
    /// True when the blocking calls above can run (natively, and in a browser build with worker
    /// threads); a single-threaded browser build has only GetAsync.
    static bool HasWorkerThreads();
#ifdef __EMSCRIPTEN__
    /// GETs `url` within `limits` without blocking and calls `done` on the main thread with the
    /// outcome. Browser builds only (their main thread may not block).
    static void GetAsync(std::string_view url, const HttpLimits& limits, std::function<void(HttpResult)> done);
#endif
};

} // namespace platform
