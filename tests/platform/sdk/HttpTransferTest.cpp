#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/sdk/HttpTransfer.h"
#include "platform/sdk/TlsTestCertificate.h"
#include "support/LoopbackServer.h"

using platform::HttpAddress;
using platform::HttpLimits;
using platform::HttpTransfer;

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
    const auto folder = std::filesystem::temp_directory_path() / ("pellamo-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteSelfSignedCertificate(folder, "localhost"));
    const std::string cert = (folder / "cert.pem").string(), key = (folder / "key.pem").string();
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/doc", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { tls.listen_after_bind(); });
    while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string byName = "https://localhost:" + std::to_string(port) + "/doc";
    const std::string byNumber = "https://127.0.0.1:" + std::to_string(port) + "/doc";
    HttpLimits limits;
    limits.timeoutSeconds = 2.0;

    // Not signed by anyone the system trusts: refused, never downgraded.
    EXPECT_FALSE(HttpTransfer::Get(byName, limits).ok);
    limits.caCertFile = cert;
    const auto trusted = HttpTransfer::Get(byName, limits);
    EXPECT_TRUE(trusted.ok) << trusted.error;
    EXPECT_EQ(trusted.body, "{}");
    // Trusted, but issued for another name than the one connected to.
    EXPECT_FALSE(HttpTransfer::Get(byNumber, limits).ok);

    tls.stop();
    serving.join();
    std::filesystem::remove_all(folder);
}
