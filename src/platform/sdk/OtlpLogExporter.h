#pragma once
// OtlpLogExporter: sends analytics records to an OpenTelemetry collector as OTLP/HTTP JSON logs
// (POST <endpoint>/v1/logs) from its own worker thread. The queue is bounded: while the collector
// is down or slow, records beyond the bound are dropped and counted, so memory never grows and no
// frame waits. Failed batches are retried with doubling pauses; a batch the collector refuses as
// malformed (a 4xx other than 408/429) is dropped and counted.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/AnalyticsRecord.h"
#include "platform/sdk/HttpTransfer.h"

namespace platform {

class OtlpLogExporter {
public:
    struct Options {
        std::string endpoint;        ///< collector base address; "/v1/logs" is appended
        std::size_t maxQueue = 1000; ///< records held at most
        std::size_t maxBatch = 100;  ///< records per request
        double flushInterval = 2.0;  ///< seconds a partial batch waits for company
        double initialBackoff = 1.0; ///< pause after the first failure, doubling up to maxBackoff
        double maxBackoff = 60.0;
        double timeoutSeconds = 3.0;            ///< each request as a whole, from connect to the reply's last byte
        std::string serviceVersion;             ///< resource attribute "service.version"
        std::string environment = "production"; ///< resource attribute "deployment.environment"
    };
    /// Counters since construction.
    struct Stats {
        std::size_t queued = 0;    ///< waiting now
        std::uint64_t sent = 0;    ///< accepted by the collector
        std::uint64_t dropped = 0; ///< lost to a full queue or a refused batch
        std::uint64_t failedAttempts = 0;
    };

    /// Starts the worker thread.
    explicit OtlpLogExporter(Options options);
    /// Stops the worker (cutting an exchange in flight short) and drops what is still queued.
    ~OtlpLogExporter();
    OtlpLogExporter(const OtlpLogExporter&) = delete;
    OtlpLogExporter& operator=(const OtlpLogExporter&) = delete;

    /// Queues `record`, or drops and counts it when the queue is full. Any thread; never blocks on
    /// the network.
    void Enqueue(AnalyticsRecord record);
    /// Sets the "deployment.environment" of later batches.
    void SetEnvironment(const std::string& environment);
    /// Asks the worker to send what is queued now and waits up to `seconds` for the queue to empty
    /// (the quit path). Answers whether it emptied.
    bool Flush(double seconds);
    /// A snapshot of the counters.
    Stats stats() const;

    /// The OTLP/HTTP JSON body for `records` (resourceLogs → scopeLogs → logRecords).
    static std::string BuildBatch(const std::vector<AnalyticsRecord>& records, const std::string& serviceVersion,
                                  const std::string& environment);

private:
    void Run();
    bool ReadyToSend(std::chrono::steady_clock::time_point now) const;
    void SendOne(std::unique_lock<std::mutex>& lock);
    void CountDropped(std::uint64_t n);

    Options options_;
    std::string url_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<AnalyticsRecord> queue_;
    Stats stats_;
    bool stop_ = false;
    bool flushRequested_ = false;
    double backoff_ = 0.0;
    std::chrono::steady_clock::time_point nextAttempt_{};
    std::chrono::steady_clock::time_point firstQueued_{};
    HttpCancel cancel_;
    std::thread worker_;
};

} // namespace platform
