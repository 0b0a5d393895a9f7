#pragma once
// AnalyticsSink: where the game's analytics events end up. Every record is appended to the event
// file in the data folder and kept for the automation channel; a record the caller marks as
// exportable also goes to the OTLP collector when one is configured. Main thread only (the
// exporter sends from its own thread).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AnalyticsRecord.h"
#include "platform/sdk/OtlpLogExporter.h"

namespace platform {

/// What the dependency check reports; only Available lets the game report events.
enum class AnalyticsDependencyStatus { Available, UnavailableDisabled, UnavailableOther };

/// The sink's configuration; the defaults are the game's.
struct AnalyticsSinkOptions {
    std::string dataFolder;                                    ///< where the event file lives ("" for none)
    std::uintmax_t maxFileBytes = std::uintmax_t{1024} * 1024; ///< per generation of the event file
    OtlpLogExporter::Options exporter;                         ///< its endpoint "" means no collector
};

class AnalyticsSink {
public:
    /// Largest number of records kept for TakeRecent; older ones give way.
    static constexpr std::size_t kMaxRecent = 1000;

    /// Replaces the configuration (stopping a previous exporter). Logs the collector's address
    /// without credentials, or that there is none.
    static void Configure(const AnalyticsSinkOptions& options);
    /// Reports, on the main thread at the next frame, whether the sink can take events.
    static void CheckDependencies(std::function<void(AnalyticsDependencyStatus)> done);
    /// Makes the next checks report `status` (tests); nothing returns to the real check.
    static void ForceDependencyStatus(std::optional<AnalyticsDependencyStatus> status);
    /// Writes `record` to the event file and the recent list; queues it for the collector when
    /// `exportable` (the player accepted the terms).
    static void Record(const AnalyticsRecord& record, bool exportable);
    /// The records since the previous call, oldest first.
    static std::vector<AnalyticsRecord> TakeRecent();
    /// Sets the environment name sent with later batches.
    static void SetEnvironment(const std::string& environment);
    /// The exporter's counters; nothing without a collector.
    static std::optional<OtlpLogExporter::Stats> ExporterStats();
    /// Gives the collector up to `seconds` to take what is queued, then stops the exporter.
    static void Shutdown(double seconds);
};

} // namespace platform
