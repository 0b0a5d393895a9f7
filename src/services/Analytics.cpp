/*
 * Turns the game's analytics calls into log lines and sink records. The LogEvent forms build a
 * parameter list and meet in Send, which logs the event, asks CheckAnalyticsReady and hands a
 * record to the sink. Readiness lives in one process-wide state that InitializeAnalytics fills in
 * when the dependency check answers. Configure has to come first, then InitializeAnalytics; an
 * event sent before a successful answer is lost, because nothing queues it.
 */
#include "services/Analytics.h"

#include "catalogue/AppVersion.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/Paths.h"
#include "platform/sdk/AnalyticsSink.h"
#include "services/TermsAndPrivacyConsent.h"

namespace pellamo {
namespace {
struct AnalyticsState {
    bool analyticsReady = false;
    bool initializeStarted = false;
};

AnalyticsState& State() {
    static platform::ProcessLocal<AnalyticsState> state([](AnalyticsState& s) {
        s = AnalyticsState{};
        // The event is a static member outside AnalyticsState, so resetting the flags alone would
        // leave its old subscribers attached.
        Analytics::OnAnalyticsReady.Clear();
    });
    return *state;
}

const char* StatusName(platform::AnalyticsDependencyStatus status) {
    switch (status) {
    case platform::AnalyticsDependencyStatus::Available: return "Available";
    case platform::AnalyticsDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    default: return "UnavailableOther";
    }
}
} // namespace

void Analytics::Configure(const std::string& collectorEndpoint) {
    platform::AnalyticsSinkOptions options;
    options.dataFolder = platform::Paths::PersistentDataPath();
    options.exporter.endpoint = collectorEndpoint;
    options.exporter.serviceVersion = AppVersion::Version();
    platform::AnalyticsSink::Configure(options);
}

void Analytics::InitializeAnalytics() {
    AnalyticsState& s = State();
    if (s.initializeStarted) return;
    // Set before the check starts, so a second call does nothing while the answer is pending and a
    // failed check is not repeated.
    s.initializeStarted = true;
    platform::AnalyticsSink::CheckDependencies([](platform::AnalyticsDependencyStatus status) {
        if (status != platform::AnalyticsDependencyStatus::Available) {
            platform::Log::Error(std::string("Analytics: could not resolve all dependencies: ") + StatusName(status));
            return;
        }
        // The flag goes up before the event fires, so a subscriber can send its own events
        // straight away.
        State().analyticsReady = true;
        platform::Log::Info("Analytics: ready");
        OnAnalyticsReady.Invoke();
    });
}

bool Analytics::IsReady() {
    return State().analyticsReady;
}

void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName,
                         const std::string& eventValue) {
    // LogEvent("Level 1-2", "Time.Left", "5") sends the event Level_1_2 with Time_Left = 5; the
    // value itself is not reformatted.
    Send("LogEvent", FormatEventName(eventCategory), {{FormatEventName(eventName), eventValue}});
}

void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName, const std::string& eventValue,
                         const std::string& eventParam, const std::string& eventParamValue) {
    Send("LogEvent", eventCategory, {{eventName, eventValue}, {eventParam, eventParamValue}});
}

void Analytics::LogEventStrLong(const std::string& eventCategory, const std::string& eventName,
                                const std::string& eventValue, const std::string& eventParam, int64_t eventParamValue) {
    // The int64_t argument picks AnalyticsParam's 64-bit constructor, so the sink gets an integer,
    // not digits as text.
    Send("LogEventStrLong", eventCategory, {{eventName, eventValue}, {eventParam, eventParamValue}});
}

void Analytics::LogEvent(const std::string& eventName, const std::vector<AnalyticsParam>& parameters) {
    Send("LogEvent", eventName, parameters);
}

std::string Analytics::FormatEventName(std::string eventStr) {
    for (char& c : eventStr)
        if (c == ' ' || c == '.' || c == '-') c = '_';
    return eventStr;
}

bool Analytics::CheckAnalyticsReady(const std::string& methodName) {
    if (IsReady()) return true;
    platform::Log::Warning("Analytics: not ready. Skipping " + methodName);
    return false;
}

void Analytics::Send(const std::string& methodName, const std::string& eventName,
                     const std::vector<AnalyticsParam>& parameters) {
    std::string line = "Analytics." + methodName + ": " + eventName + "(";
    for (std::size_t i = 0; i < parameters.size(); ++i) line += (i ? ", " : "") + parameters[i].ToString();
    // Logged ahead of the readiness check, so a dropped event still leaves its full text in the
    // log.
    platform::Log::Info(line + ")");
    if (!CheckAnalyticsReady(methodName)) return;
    platform::AnalyticsRecord record = platform::AnalyticsRecord::Now(eventName);
    for (const auto& p : parameters) record.params.emplace_back(p.Name, p.ToSdkParameter());
    // Acceptance is read at each send, so accepting the terms mid-run counts from the next event
    // on.
    platform::AnalyticsSink::Record(record, TermsAndPrivacyConsent::IsAccepted());
}

} // namespace pellamo
