/*
 * Runs the log exporter against HTTP servers on the loopback interface and checks what it posts,
 * how it retries and what it throws away. Records go in through Enqueue, leave in batches as JSON
 * posts, and are kept by a small collector whose answers a test can set in advance. The
 * collector's handler runs on the server's threads while the test body reads the results, so a
 * mutex guards what the two share. Tests call Flush before reading bodies, except the one whose
 * server never answers, which polls the counters instead.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/sdk/OtlpLogExporter.h"
#include "support/LoopbackServer.h"

using platform::AnalyticsRecord;
using platform::OtlpLogExporter;

namespace {
// A collector that keeps every body posted to /v1/logs and answers with the queued statuses
// first (then 200).
class Collector {
public:
    // The route is registered before Start, so the first post already finds its handler.
    Collector() {
        server_.server().Post("/v1/logs", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            bodies_.push_back(req.body);
            contentTypes_.push_back(req.get_header_value("Content-Type"));
            // Each request uses up one queued status: after AnswerFirst({503, 503}) the first two
            // posts get 503 and the third gets 200. The body is stored in every case, so refused
            // posts count in bodies() too.
            res.status = statuses_.empty() ? 200 : statuses_.front();
            if (!statuses_.empty()) statuses_.erase(statuses_.begin());
            res.set_content("{}", "application/json");
        });
        server_.Start();
    }
    // Replaces whatever statuses are still queued rather than adding to them. Call it before
    // Enqueue, because the exporter may post on its own as soon as the short flush interval has
    // passed.
    void AnswerFirst(std::vector<int> statuses) {
        std::lock_guard lock(mutex_);
        statuses_ = std::move(statuses);
    }
    // Returns a copy made under the lock, so the caller can walk it while further posts arrive.
    std::vector<std::string> bodies() const {
        std::lock_guard lock(mutex_);
        return bodies_;
    }
    // Throws std::out_of_range when fewer than i + 1 posts have arrived, so check that bodies() is
    // not empty first.
    std::string contentType(std::size_t i) const {
        std::lock_guard lock(mutex_);
        return contentTypes_.at(i);
    }
    std::string Url() const { return server_.Url(); }

private:
    LoopbackServer server_;
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_, contentTypes_;
    std::vector<int> statuses_;
};

AnalyticsRecord Event(const std::string& name, int64_t n) {
    AnalyticsRecord r = AnalyticsRecord::Now(name);
    // One parameter of each kind, text, integer and real number, so that a single record covers
    // all three value encodings.
    r.params = {{"Size", std::string("6x6")}, {"PlayTime_s", n}, {"Ratio", 0.5}};
    return r;
}

// Intervals and backoff are cut to hundredths, which lets several retries fit well inside the
// Flush(3.0) that the tests wait for.
OtlpLogExporter::Options Quick(const std::string& endpoint) {
    OtlpLogExporter::Options o;
    o.endpoint = endpoint;
    o.flushInterval = 0.01;
    o.initialBackoff = 0.02;
    o.maxBackoff = 0.05;
    o.timeoutSeconds = 0.5;
    o.serviceVersion = "4.7.1";
    return o;
}
} // namespace

TEST(OtlpLogExporterTest, BatchReachesTheCollectorInTheOtlpJsonShape) {
    Collector collector;
    // The added slash checks that an endpoint ending in "/" still reaches /v1/logs; the retry test
    // passes the address without it.
    OtlpLogExporter exporter(Quick(collector.Url() + "/"));
    exporter.Enqueue(Event("Puzzle_Complete", 92));
    exporter.Enqueue(Event("Start_Values", 7));
    ASSERT_TRUE(exporter.Flush(3.0));
    ASSERT_FALSE(collector.bodies().empty());
    EXPECT_EQ(collector.contentType(0), "application/json");

    std::vector<nlohmann::json> records;
    // The two events may travel in one post or in two, depending on when the flush interval runs
    // out, so records are gathered over all bodies before they are counted.
    for (const auto& body : collector.bodies()) {
        const auto doc = nlohmann::json::parse(body);
        const auto& resourceLogs = doc.at("resourceLogs").at(0);
        const auto& resourceAttrs = resourceLogs.at("resource").at("attributes");
        EXPECT_EQ(resourceAttrs.at(0).at("key"), "service.name");
        EXPECT_EQ(resourceAttrs.at(0).at("value").at("stringValue"), "pellamo-jigsaw");
        EXPECT_EQ(resourceAttrs.at(1).at("value").at("stringValue"), "4.7.1");
        const auto& scope = resourceLogs.at("scopeLogs").at(0);
        EXPECT_EQ(scope.at("scope").at("name"), "pellamo.analytics");
        for (const auto& r : scope.at("logRecords")) records.push_back(r);
    }
    ASSERT_EQ(records.size(), 2u);
    const auto& first = records[0];
    EXPECT_EQ(first.at("body").at("stringValue"), "Puzzle_Complete");
    // Nanoseconds since 1970 are beyond the 2^53 up to which a JSON number read as a double stays
    // exact, hence text here as well.
    EXPECT_TRUE(first.at("timeUnixNano").is_string());
    EXPECT_EQ(first.at("severityNumber"), 9);
    const auto& attrs = first.at("attributes");
    ASSERT_EQ(attrs.size(), 4u); // event.name, then the parameters in order
    EXPECT_EQ(attrs[0].at("key"), "event.name");
    EXPECT_EQ(attrs[1].at("key"), "Size");
    EXPECT_EQ(attrs[1].at("value").at("stringValue"), "6x6");
    EXPECT_EQ(attrs[2].at("value").at("intValue"), "92"); // 64-bit integers travel as text
    EXPECT_DOUBLE_EQ(attrs[3].at("value").at("doubleValue").get<double>(), 0.5);
    EXPECT_EQ(records[1].at("body").at("stringValue"), "Start_Values");
    EXPECT_EQ(exporter.stats().sent, 2u);
    EXPECT_EQ(exporter.stats().dropped, 0u);
}

TEST(OtlpLogExporterTest, QueueStaysBoundedWhileTheCollectorIsDown) {
    LoopbackServer hung; // bound and listening, never serving: every request times out
    auto options = Quick(hung.Url());
    options.timeoutSeconds = 0.1;
    options.maxQueue = 5;
    options.maxBatch = 2;
    OtlpLogExporter exporter(options);
    for (int i = 0; i < 20; ++i) exporter.Enqueue(Event("E", i));
    const auto s = exporter.stats();
    EXPECT_LE(s.queued, 5u);
    // 20 records against a limit of 5 leave 15 dropped, even if sending has already begun. A batch
    // being sent therefore still takes up room in the queue until it is accepted or refused.
    EXPECT_EQ(s.dropped, 15u);
    EXPECT_TRUE(PollUntil([&] { return exporter.stats().failedAttempts >= 2; })); // it keeps retrying
    EXPECT_EQ(exporter.stats().sent, 0u);
    EXPECT_EQ(exporter.stats().queued, 5u);
}

TEST(OtlpLogExporterTest, RetriesAfterFailuresAndDropsARefusedBatch) {
    Collector collector;
    collector.AnswerFirst({503, 503});
    OtlpLogExporter exporter(Quick(collector.Url()));
    exporter.Enqueue(Event("Retried", 1));
    ASSERT_TRUE(exporter.Flush(3.0));
    // Two answers of 503 and one of 200 make three posts for a single record.
    EXPECT_EQ(collector.bodies().size(), 3u);
    EXPECT_EQ(exporter.stats().failedAttempts, 2u);
    EXPECT_EQ(exporter.stats().sent, 1u);

    collector.AnswerFirst({400}); // malformed as far as the collector is concerned: not retried
    exporter.Enqueue(Event("Refused", 2));
    // Flush succeeds although the record was refused: it reports that the queue has emptied, not
    // that everything was delivered. The dropped and sent counters tell the two apart.
    ASSERT_TRUE(exporter.Flush(3.0));
    EXPECT_EQ(collector.bodies().size(), 4u);
    EXPECT_EQ(exporter.stats().dropped, 1u);
    EXPECT_EQ(exporter.stats().sent, 1u);
}
