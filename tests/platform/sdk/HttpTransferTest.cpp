#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <vector>

#include "platform/sdk/HttpTransfer.h"
#include "platform/sdk/TlsTestCertificate.h"
#include "support/LoopbackServer.h"
#include "support/RawLoopbackServer.h"

using platform::HttpAddress;
using platform::HttpLimits;
using platform::HttpTransfer;

namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// `bytes` of zeros as gzip: a few kilobytes that inflate to `bytes`.
std::string GzipBomb(std::size_t bytes) {
    httplib::detail::gzip_compressor gzip;
    const std::string zeros(std::size_t{1} << 20, '\0');
    std::string out;
    for (std::size_t sent = 0; sent < bytes; sent += zeros.size())
        gzip.compress(zeros.data(), zeros.size(), sent + zeros.size() >= bytes, [&](const char* d, size_t n) {
            out.append(d, n);
            return true;
        });
    return out;
}

// An HTTPS server on 127.0.0.1 with a self-signed certificate for "localhost", serving on its own
// thread from Start() to the end of the object.
class TlsLoopback {
public:
    TlsLoopback() : folder_(std::filesystem::temp_directory_path() / ("pellamo-tls-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
        EXPECT_TRUE(WriteSelfSignedCertificate(folder_, "localhost"));
        server_ = std::make_unique<httplib::SSLServer>(cert().c_str(), (folder_ / "key.pem").c_str());
        EXPECT_TRUE(server_->is_valid());
    }
    ~TlsLoopback() {
        server_->stop();
        if (thread_.joinable()) thread_.join();
        std::filesystem::remove_all(folder_);
    }
    TlsLoopback(const TlsLoopback&) = delete;
    TlsLoopback& operator=(const TlsLoopback&) = delete;

    httplib::SSLServer& server() { return *server_; }
    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(milliseconds(1));
    }
    int port() const { return port_; }
    std::string cert() const { return (folder_ / "cert.pem").string(); }
    std::string Url(const std::string& path) const { return "https://localhost:" + std::to_string(port_) + path; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

// A GET or a POST of `url`, as the settings client and the collector's exporter send them.
platform::HttpResult Send(bool post, const std::string& url, const HttpLimits& limits) {
    return post ? HttpTransfer::Post(url, "application/json", "{\"resourceLogs\":[]}", limits)
                : HttpTransfer::Get(url, limits);
}
} // namespace

TEST(HttpTransferTest, AddressesSplitAndLogWithoutCredentials) {
    struct Case {
        const char* url;
        bool valid;
        const char* redacted;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/v1/doc.json", true, "http://127.0.0.1:8080/v1/doc.json"},
        {"https://user:s3cret@Config.Example.org/doc?token=abc", true, "https://config.example.org:443/doc"},
        {"http://localhost", true, "http://localhost:80/"},
        {"http://host?x=1", true, "http://host:80/"},
        {"ftp://host/file", false, ""},
        {"file:///etc/passwd", false, ""},
        {"http://host:99999/", false, ""},
        {"HTTP://Host:00080", true, "http://host:80/"},
        // An "@" in the query is not the end of credentials: the host stays the one before it.
        {"http://host?x=a@evil.example", true, "http://host:80/"},
        {"http://host/a b", false, ""},
        {"http://host/a\r\nX-Injected: 1", false, ""},
        {"http://host:0/", false, ""},
        {"http://host:/", false, ""},
        {"http://:80/", false, ""},
        {"http://ho_st/", false, ""},
        {"not an address", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        const auto a = HttpAddress::Parse(c.url);
        ASSERT_EQ(a.has_value(), c.valid) << c.url;
        if (!a) continue;
        EXPECT_EQ(a->Redacted(), c.redacted) << c.url;
        EXPECT_EQ(a->Redacted().find("s3cret"), std::string::npos);
    }
    const auto withUser = HttpAddress::Parse("https://user:s3cret@host/doc");
    EXPECT_EQ(withUser->user, "user");
    EXPECT_EQ(withUser->password, "s3cret");
}

TEST(HttpTransferTest, AnAddressPastTheLengthLimitIsRefusedWhateverItHolds) {
    // Nesting and repetition once overflowed the stack of a pattern matcher (one call per character).
    const std::string base = "http://127.0.0.1/";
    const std::string longest = base + std::string(HttpAddress::kMaxLength - base.size(), 'a');
    EXPECT_TRUE(HttpAddress::Parse(longest).has_value());
    EXPECT_EQ(HttpAddress::Refusal(longest), "");
    for (const std::string& tail : {std::string(1, 'a'), std::string(26000, 'a'), std::string(26000, '(')}) {
        const std::string url = longest + tail;
        EXPECT_FALSE(HttpAddress::Parse(url).has_value());
        EXPECT_EQ(HttpAddress::Refusal(url), "longer than 2048 characters");
        EXPECT_EQ(HttpTransfer::Get(url, HttpLimits{}).error, "longer than 2048 characters");
    }
    EXPECT_EQ(HttpAddress::Refusal("ftp://host/"), "not an http or https address");
}

TEST(HttpTransferTest, FollowsRedirectsOnTheSameOriginOnly) {
    LoopbackServer other;
    std::atomic<int> otherHits = 0;
    other.server().Get("/doc", [&](const httplib::Request&, httplib::Response& res) {
        ++otherHits;
        res.set_content("{}", "application/json");
    });
    other.Start();
    LoopbackServer server;
    server.server().Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/doc"); });
    server.server().Get("/doc", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"a\":1}", "application/json");
    });
    const std::string away = "http://localhost:" + std::to_string(other.port()) + "/doc";
    server.server().Get("/away", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(away); });
    server.server().Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server.Start();
    HttpLimits limits;
    limits.timeoutSeconds = 2.0;

    const auto moved = HttpTransfer::Get(server.Url("/moved"), limits);
    EXPECT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.body, "{\"a\":1}");

    const auto awayResult = HttpTransfer::Get(server.Url("/away"), limits);
    EXPECT_FALSE(awayResult.ok);
    EXPECT_EQ(awayResult.error, "redirect to another host not followed");
    EXPECT_EQ(otherHits, 0);

    EXPECT_EQ(HttpTransfer::Get(server.Url("/loop"), limits).error, "too many redirects");
}

TEST(HttpTransferTest, CapsTheBodyAndGivesUpOnASlowServer) {
    LoopbackServer server;
    server.server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(1001, 'x'), "text/plain");
    });
    server.server().Get("/exact", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(1000, 'x'), "text/plain");
    });
    server.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("late", "text/plain");
    });
    server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.Start();
    HttpLimits limits;
    limits.maxBodyBytes = 1000;
    limits.timeoutSeconds = 0.1;

    EXPECT_EQ(HttpTransfer::Get(server.Url("/big"), limits).error, "answer larger than 1000 bytes");
    EXPECT_TRUE(HttpTransfer::Get(server.Url("/exact"), limits).ok);
    EXPECT_EQ(HttpTransfer::Get(server.Url("/slow"), limits).error, "timed out");
    const auto missing = HttpTransfer::Get(server.Url("/missing"), limits);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.error, "status 404");
}

TEST(HttpTransferTest, CancellingEndsAnExchangeWithAHungServerAtOnce) {
    LoopbackServer hung; // listening, never answering
    platform::HttpCancel cancel;
    HttpLimits limits;
    limits.timeoutSeconds = 30.0; // the test would time out long before this passes
    limits.cancel = &cancel;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        cancel.Cancel();
    });
    EXPECT_EQ(HttpTransfer::Get(hung.Url("/doc"), limits).error, "cancelled");
    canceller.join();
    EXPECT_EQ(HttpTransfer::Post(hung.Url("/v1/logs"), "application/json", "{}", limits).error, "cancelled");
    cancel.Reset();
    EXPECT_FALSE(cancel.cancelled());
}

TEST(HttpTransferTest, HttpsVerifiesTheCertificateAndTheHostName) {
    ASSERT_TRUE(HttpTransfer::SupportsHttps());
    TlsLoopback tls;
    tls.server().Get(
        "/doc", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    tls.Start();
    const std::string byNumber = "https://127.0.0.1:" + std::to_string(tls.port()) + "/doc";
    HttpLimits limits;
    limits.timeoutSeconds = 2.0;

    // Not signed by anyone the system trusts: refused, never downgraded.
    EXPECT_FALSE(HttpTransfer::Get(tls.Url("/doc"), limits).ok);
    limits.caCertFile = tls.cert();
    const auto trusted = HttpTransfer::Get(tls.Url("/doc"), limits);
    EXPECT_TRUE(trusted.ok) << trusted.error;
    EXPECT_EQ(trusted.body, "{}");
    // Trusted, but issued for another name than the one connected to.
    EXPECT_FALSE(HttpTransfer::Get(byNumber, limits).ok);
}

TEST(HttpTransferTest, OverHttpsTheCapsAndTheDeadlineHoldAndAStalledServerEndsNoGame) {
    TlsLoopback tls;
    tls.server().Get("/headers", [](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 200; ++i) res.set_header("X-Filler-" + std::to_string(i), std::string(1000, 'h'));
        res.set_content("{}", "application/json");
    });
    auto slow = [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(milliseconds(600));
        res.set_content("{}", "application/json");
    };
    tls.server().Get("/slow", slow);
    tls.server().Post("/slow", slow);
    // Takes the request's head, then reads nothing of its body for a while.
    tls.server().Post("/stalled", [](const httplib::Request&, httplib::Response& res, const httplib::ContentReader&) {
        std::this_thread::sleep_for(milliseconds(600));
        res.set_content("{}", "application/json");
    });
    tls.Start();
    HttpLimits limits;
    limits.caCertFile = tls.cert();
    limits.timeoutSeconds = 2.0;

    EXPECT_EQ(HttpTransfer::Get(tls.Url("/headers"), limits).error, "headers larger than 65536 bytes");
    limits.timeoutSeconds = 0.2;
    EXPECT_EQ(HttpTransfer::Get(tls.Url("/slow"), limits).error, "timed out");
    EXPECT_EQ(HttpTransfer::Post(tls.Url("/slow"), "application/json", "{}", limits).error, "timed out");
    // OpenSSL writes with write(), so writing to the connection the deadline shut raised SIGPIPE,
    // which ends a process that runs no server (the test servers ignore the signal for the whole
    // process; the game's default is set back for this exchange).
    const auto ignored = std::signal(SIGPIPE, SIG_DFL);
    EXPECT_EQ(HttpTransfer::Post(tls.Url("/stalled"), "application/json", std::string(16 << 20, ' '), limits).error,
              "timed out");
    std::signal(SIGPIPE, ignored);
}

TEST(HttpTransferTest, RepliesPastTheirCapsOrCompressedAreRefusedOnGetAndPost) {
    LoopbackServer server;
    std::atomic<int> identityAsked = 0;
    auto serve = [&](const std::string& path, std::function<void(httplib::Response&)> reply) {
        auto handler = [&identityAsked, reply](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("Accept-Encoding") == "identity") ++identityAsked;
            reply(res);
        };
        server.server().Get(path, handler);
        server.server().Post(path, handler);
    };
    serve("/big", [](httplib::Response& res) { res.set_content(std::string(100'000, 'x'), "text/plain"); });
    serve("/headers", [](httplib::Response& res) {
        for (int i = 0; i < 200; ++i) res.set_header("X-Filler-" + std::to_string(i), std::string(1000, 'h'));
        res.set_content("{}", "application/json");
    });
    const std::string bomb = GzipBomb(std::size_t{64} << 20); // 64 MiB of zeros in some 64 KB
    serve("/bomb", [&bomb](httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(bomb, "application/json");
    });
    serve("/fine", [](httplib::Response& res) { res.set_content("{}", "application/json"); });
    server.Start();
    HttpLimits limits;
    limits.maxBodyBytes = 1000;
    limits.timeoutSeconds = 2.0;

    for (const bool post : {false, true}) {
        SCOPED_TRACE(post ? "POST" : "GET");
        EXPECT_EQ(Send(post, server.Url("/big"), limits).error, "answer larger than 1000 bytes");
        EXPECT_EQ(Send(post, server.Url("/headers"), limits).error, "headers larger than 65536 bytes");
        EXPECT_EQ(Send(post, server.Url("/bomb"), limits).error, "compressed answer not asked for");
        EXPECT_TRUE(Send(post, server.Url("/fine"), limits).ok);
    }
    EXPECT_EQ(identityAsked, 8);
}

TEST(HttpTransferTest, OneDeadlineCoversTheWholeExchangeWhateverTheServerDrips) {
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";
    // Each byte comes well within any one read's limit; the whole takes seconds.
    RawLoopbackServer statusLine([&](RawLoopbackServer& self, int fd) {
        RawLoopbackServer::ReadRequest(fd);
        self.Drip(fd, reply, milliseconds(40));
    });
    RawLoopbackServer body([](RawLoopbackServer& self, int fd) {
        RawLoopbackServer::ReadRequest(fd);
        RawLoopbackServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
        self.Drip(fd, std::string(100, ' '), milliseconds(40));
    });
    LoopbackServer hops; // four hops of 0.3 s each: none is past the limit, together they are
    hops.server().Get(R"(/hop/(\d))", [](const httplib::Request& req, httplib::Response& res) {
        std::this_thread::sleep_for(milliseconds(300));
        const int n = std::stoi(req.matches[1]);
        if (n < 3) res.set_redirect("/hop/" + std::to_string(n + 1));
        else res.set_content("{}", "application/json");
    });
    hops.Start();
    // A listener that never accepts, its queue already full: a connect gets no answer at all.
    const int full = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    ::bind(full, reinterpret_cast<sockaddr*>(&at), size);
    ::listen(full, 0);
    ::getsockname(full, reinterpret_cast<sockaddr*>(&at), &size);
    std::vector<int> queued;
    for (int i = 0; i < 4; ++i) {
        queued.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        ::connect(queued.back(), reinterpret_cast<sockaddr*>(&at), size);
    }
    const std::string unanswered = "http://127.0.0.1:" + std::to_string(ntohs(at.sin_port)) + "/doc";
    HttpLimits limits;
    limits.timeoutSeconds = 0.35;

    struct Case {
        const char* what;
        std::string url;
        bool post;
    };
    const Case cases[] = {
        {"status line and headers dripped (GET)", statusLine.Url("/doc"), false},
        {"status line and headers dripped (POST)", statusLine.Url("/v1/logs"), true},
        {"body dripped (GET)", body.Url("/doc"), false},
        {"body dripped (POST)", body.Url("/v1/logs"), true},
        {"redirects adding up", hops.Url("/hop/0"), false},
        {"connect never answered", unanswered, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = Clock::now();
        EXPECT_EQ(Send(c.post, c.url, limits).error, "timed out");
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.0); // the limit and the teardown
    }
    limits.timeoutSeconds = 3.0;
    EXPECT_TRUE(HttpTransfer::Get(hops.Url("/hop/0"), limits).ok); // the same hops within a longer limit
    for (const int fd : queued) ::close(fd);
    ::close(full);
}

TEST(HttpTransferTest, AResetOrAnEarlyCloseIsNamedAsSuchNotAsATimeOut) {
    RawLoopbackServer resetting([](RawLoopbackServer&, int fd) {
        RawLoopbackServer::ReadRequest(fd);
        RawLoopbackServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Le");
        RawLoopbackServer::Reset(fd);
    });
    RawLoopbackServer closing([](RawLoopbackServer&, int fd) {
        RawLoopbackServer::ReadRequest(fd);
        RawLoopbackServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n{}");
        RawLoopbackServer::EndAfterTheClient(fd);
    });
    HttpLimits limits;
    limits.timeoutSeconds = 2.0;
    for (const bool post : {false, true}) {
        SCOPED_TRACE(post ? "POST" : "GET");
        EXPECT_EQ(Send(post, resetting.Url("/doc"), limits).error, "connection reset");
        EXPECT_EQ(Send(post, closing.Url("/doc"), limits).error, "connection closed before the answer ended");
    }
}
