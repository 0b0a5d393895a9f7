/*
 * Sends each record to as many as three places: the event file, a bounded list in memory and, for
 * exportable records, the collector's exporter. Configure decides which exist, and until it runs
 * only the list is filled. The exporter is made only after the address, worker thread and https
 * checks pass, so a null exporter means that nothing is sent. Shutdown drops the exporter but
 * leaves the file and the list working.
 */
#include "platform/sdk/AnalyticsSink.h"

#include <deque>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/ProcessLocal.h"
#include "platform/sdk/AnalyticsEventLog.h"
#include "platform/sdk/HttpTransfer.h"

namespace platform {
namespace {
struct SinkState {
    std::unique_ptr<AnalyticsEventLog> file;
    std::unique_ptr<OtlpLogExporter> exporter;
    std::deque<AnalyticsRecord> recent;
    std::optional<AnalyticsDependencyStatus> forced;
};

SinkState& State() {
    static ProcessLocal<SinkState> state;
    return *state;
}
} // namespace

void AnalyticsSink::Configure(const AnalyticsSinkOptions& options) {
    SinkState& s = State();
    // The old exporter goes first, so each early return below leaves the sink with the event file
    // alone.
    s.exporter.reset();
    s.file = std::make_unique<AnalyticsEventLog>(options.dataFolder, options.maxFileBytes);
    if (options.exporter.endpoint.empty()) {
        Log::Info("Analytics: no collector address; events go to the event file only");
        return;
    }
    const auto address = HttpAddress::Parse(options.exporter.endpoint);
    if (!address) {
        Log::Error("Analytics: the collector address is refused (" + HttpAddress::Refusal(options.exporter.endpoint) +
                   "); events go to the event file only");
        return;
    }
    if (!HttpTransfer::HasWorkerThreads()) {
        Log::Info("Analytics: this browser build sends nothing (no worker thread); events go to the event file only");
        return;
    }
    if (address->scheme == "https" && !HttpTransfer::SupportsHttps()) {
        Log::Error("Analytics: this build cannot verify https servers; events go to the event file only");
        return;
    }
    // This copy is only for the log: trailing slashes go so that the line does not show
    // "//v1/logs". The exporter receives the options as they were given.
    std::string shown = address->Redacted();
    while (!shown.empty() && shown.back() == '/') shown.pop_back();
    Log::Info("Analytics: collector " + shown + "/v1/logs (sent once the terms are accepted)");
    s.exporter = std::make_unique<OtlpLogExporter>(options.exporter);
}

void AnalyticsSink::CheckDependencies(std::function<void(AnalyticsDependencyStatus)> done) {
    // The status is fixed here and delivered later, so a ForceDependencyStatus call made in
    // between does not change a check already posted.
    const auto status = State().forced.value_or(AnalyticsDependencyStatus::Available);
    MainThread::Post([done = std::move(done), status] { done(status); });
}

void AnalyticsSink::ForceDependencyStatus(std::optional<AnalyticsDependencyStatus> status) {
    State().forced = status;
}

void AnalyticsSink::Record(const AnalyticsRecord& record, bool exportable) {
    SinkState& s = State();
    if (s.file) s.file->Append(record);
    // Adding before trimming keeps the newest record: at 1000 entries the new one makes 1001 and
    // the oldest is dropped.
    s.recent.push_back(record);
    if (s.recent.size() > kMaxRecent) s.recent.pop_front();
    if (exportable && s.exporter) s.exporter->Enqueue(record);
}

std::vector<AnalyticsRecord> AnalyticsSink::TakeRecent() {
    SinkState& s = State();
    // The records are moved out, which leaves emptied entries in the deque, so the clear below is
    // needed before the next Record.
    std::vector<AnalyticsRecord> out(std::make_move_iterator(s.recent.begin()),
                                     std::make_move_iterator(s.recent.end()));
    s.recent.clear();
    return out;
}

void AnalyticsSink::SetEnvironment(const std::string& environment) {
    if (State().exporter) State().exporter->SetEnvironment(environment);
}

std::optional<OtlpLogExporter::Stats> AnalyticsSink::ExporterStats() {
    if (!State().exporter) return std::nullopt;
    return State().exporter->stats();
}

void AnalyticsSink::Shutdown(double seconds) {
    SinkState& s = State();
    if (!s.exporter) return;
    // An empty queue skips Flush, so quitting does not wait when there is nothing to send.
    if (s.exporter->stats().queued > 0 && !s.exporter->Flush(seconds))
        Log::Warning("Analytics: " + std::to_string(s.exporter->stats().queued) + " event(s) not sent before quitting");
    // Read again after the flush so that the totals include it, and before the reset, which
    // destroys the exporter they come from.
    const auto stats = s.exporter->stats();
    Log::Info("Analytics: " + std::to_string(stats.sent) + " event(s) sent to the collector, " +
              std::to_string(stats.dropped) + " dropped, " + std::to_string(stats.failedAttempts) +
              " failed attempt(s)");
    s.exporter.reset();
}

} // namespace platform
