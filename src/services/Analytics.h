#pragma once
// Analytics: the game's one way to report analytics events. Each send writes the event to the
// log, then goes to the analytics sink (the event file, the automation channel and, once the
// player accepted the terms, the OTLP collector) — but only when the start-up check succeeded;
// before that, or when it failed, the event is dropped with a warning. Main thread only.

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "services/AnalyticsParam.h"

namespace pellamo {

class Analytics {
public:
    /// Invoked once, when the start-up check reports the sink available.
    static inline platform::Event<> OnAnalyticsReady;

    /// Points the sink at the data folder and at `collectorEndpoint` ("" for none), with the
    /// game's queue, batch and timeout settings. Call before InitializeAnalytics.
    static void Configure(const std::string& collectorEndpoint);
    /// Starts the dependency check once per run; its result arrives on the main thread.
    static void InitializeAnalytics();
    /// True once the start-up check succeeded.
    static bool IsReady();

    /// Sends `eventCategory` with the text parameter `eventName` = `eventValue`; both names pass
    /// through FormatEventName.
    static void LogEvent(const std::string& eventCategory, const std::string& eventName, const std::string& eventValue);
    /// Sends `eventCategory` with two text parameters; the names are sent unchanged.
    static void LogEvent(const std::string& eventCategory, const std::string& eventName, const std::string& eventValue,
                         const std::string& eventParam, const std::string& eventParamValue);
    /// As the five-text form, with the second parameter an integer.
    static void LogEventStrLong(const std::string& eventCategory, const std::string& eventName,
                                const std::string& eventValue, const std::string& eventParam, int64_t eventParamValue);
    /// Sends `eventName` with `parameters` in order; the name is sent unchanged.
    static void LogEvent(const std::string& eventName, const std::vector<AnalyticsParam>& parameters);

    /// `eventStr` with every space, "." and "-" replaced by "_".
    static std::string FormatEventName(std::string eventStr);
    /// True when ready; otherwise warns that `methodName` is skipped and answers false.
    static bool CheckAnalyticsReady(const std::string& methodName);

private:
    static void Send(const std::string& methodName, const std::string& eventName,
                     const std::vector<AnalyticsParam>& parameters);
};

} // namespace pellamo
