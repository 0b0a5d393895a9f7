/*
 * Gathers a snapshot of the version, language, device and a remote test value and sends it through
 * Analytics. Start picks one of two triggers, a timed sequence or the remote settings' ready
 * event, and both end in Report, which sends and then destroys the object. A process-wide flag
 * lets one instance do this.
 */
#include "services/AnalyticsStartValues.h"

#include "catalogue/AppSettings.h"
#include "catalogue/AppVersion.h"
#include "catalogue/AppVersionHistory.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "platform/sdk/DeviceInfo.h"
#include "services/Analytics.h"
#include "services/RemoteConfig.h"
#include "services/RemoteKeys.h"
#include "shell/MyLang.h"

namespace pellamo {
namespace {
bool& ReportMade() {
    static platform::ProcessLocal<bool> made;
    return *made;
}

std::string LangCodeName() {
    return MyLang::CurrentLanguageStr();
}

platform::Sequence ReportLater(AnalyticsStartValues* self) {
    co_await platform::Seconds(AnalyticsStartValues::kReportDelay);
    self->Report();
}
} // namespace

std::vector<AnalyticsParam> AnalyticsStartValues::StartValues() {
    const auto& device = platform::DeviceInfo::Get();
    return {
        {"AppVersion", AppVersion::VersionPlatform()},
        {"RunKind", AppVersionHistory::RunKind()},
        {"AdProvider", kAdProvider},
        {"AppVersionHistory", AppVersionHistory::AppVersions()},
        {"AppLicense", "FULL"},
        {"AppLanguage", LangCodeName()},
        {"SysLanguage", device.languageName + "/" + LangCodeName()},
        {"OperatingSystem", device.operatingSystem},
        {"SystemMemorySize", int64_t{device.systemMemoryMb}},
        {"TestValue", RemoteConfig::GetStr(RemoteKeys::kTestValue, RemoteKeys::kTestValueDefault, true)},
    };
}

void AnalyticsStartValues::Start() {
    if (ReportMade()) return;
    // Set when the report is scheduled, not when it is sent, so a second instance started in
    // between returns above and schedules nothing.
    ReportMade() = true;
    node().DontDestroyOnLoad();
    if (Analytics::IsReady()) {
        StartSequence(ReportLater(this));
        return;
    }
    // Report still passes Analytics' readiness check, so the event is dropped if analytics is not
    // ready by then.
    remoteReady_ = RemoteConfig::OnRemoteConfigReady.Subscribe([this] { Report(); });
}

void AnalyticsStartValues::Report() {
    // Ends the subscription first, so a further ready event cannot report again.
    remoteReady_.Reset();
    Analytics::LogEvent("Start_Values", StartValues());
    if (AppSettings::IsDebugTestDevice())
        Analytics::LogEvent("Start Values", {{"TestDevice", platform::DeviceInfo::Get().deviceModel}});
    platform::Node::Destroy(&node());
}

} // namespace pellamo
