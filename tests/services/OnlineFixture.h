#pragma once
// OnlineFixture: a test world with a loopback HTTP server for the remote settings document and
// helpers that run frames (so worker results reach the main thread) until something happens.

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/sdk/AnalyticsSink.h"
#include "services/Analytics.h"
#include "services/RemoteConfig.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

class OnlineFixture : public WorldTest {
protected:
    /// Serves `document` at /config.json with `status`.
    void Serve(std::string document, int status = 200) {
        document_ = std::move(document);
        status_ = status;
        if (started_) return;
        server.server().Get("/config.json", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = status_;
            res.set_content(document_, "application/json");
        });
        server.Start();
        started_ = true;
    }
    /// Runs frames until `done` holds (worker results arrive through the frame's drain).
    bool RunUntil(const std::function<bool()>& done) {
        return PollUntil([&] {
            world.RunFrames(1);
            return done();
        });
    }
    /// Starts analytics and the remote settings from `url` and runs until the fetch has ended.
    void StartServices(const std::string& url, double timeoutSeconds = 1.0) {
        pellamo::RemoteConfig::SetAddress(url, timeoutSeconds);
        pellamo::Analytics::InitializeAnalytics();
        pellamo::RemoteConfig::Initialize();
        ASSERT_TRUE(RunUntil([&] {
            return pellamo::RemoteConfig::IsReady() || world.LogContains("### Failed to fetch Remote Config.");
        }));
    }

    LoopbackServer server;
    std::atomic<int> hits = 0;

private:
    std::string document_;
    int status_ = 200;
    bool started_ = false;
};
