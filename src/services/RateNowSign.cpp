/*
 * Decides whether the rating badge may show and records each showing that led to the dialog. The
 * visited flag, last run day and count go through MyPP, each with its own cache slot in State(),
 * so reads and writes of one value must pass the same slot. EnaDisableRateNowSign() acts on
 * ShouldShow(), and OnReviewDialogShown() then stores what the next decision depends on.
 */
#include "services/RateNowSign.h"

#include <optional>

#include "catalogue/DaysFromInstall.h"
#include "catalogue/MyPP.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "services/Analytics.h"
#include "services/AnalyticsParam.h"
#include "services/MyRS.h"

namespace pellamo {
namespace {
struct Caches {
    std::optional<bool> visited;
    std::optional<int> lastShown;
    std::optional<int> shownCount;
    std::string status; // "Sign On" / "Sign Off" once the dialog was shown
};

Caches& State() {
    static platform::ProcessLocal<Caches> caches;
    return *caches;
}
} // namespace

bool RateNowSign::IsReviewLinkVisited() {
    return MyPP::GetBoolValue("IsReviewLinkVisited", State().visited, false);
}

int RateNowSign::LastRateSignShownRunday() {
    return MyPP::GetIntValue("LastRateSignShownRunday", State().lastShown, DaysFromInstall::GetRunDayCount());
}

int RateNowSign::RateSignShownCount() {
    return MyPP::GetIntValue("RateSignShownCount", State().shownCount, 0);
}

bool RateNowSign::ShouldShow() {
    const int firstDay = MyRS::GetInt("RateNowSignFirstRunday", 3);
    const int count = RateSignShownCount();
    if (IsReviewLinkVisited() || firstDay <= 0 || count >= MyRS::GetInt("RateNowSignRepeatCount", 3)) return false;
    const int today = DaysFromInstall::GetRunDayCount();
    // The gap applies only after a first showing: last shown on run day 5 with a gap of 10, day 14
    // gives 9 and stays hidden, day 15 gives 10 and shows.
    if (count > 0) return today - LastRateSignShownRunday() >= MyRS::GetInt("RateNowSignRundaysBetweenNextTry", 10);
    return today >= firstDay;
}

bool RateNowSign::IsShown() const {
    return badge && badge->activeSelf();
}

void RateNowSign::Start() {
    if (badge) badge->SetActive(false);
    if (checkOnStart) EnaDisableRateNowSign();
}

void RateNowSign::EnaDisableRateNowSign() {
    // A show still waiting from an earlier call must not fire after this call decides to hide.
    StopSequence(showing_);
    if (!badge) return;
    if (!ShouldShow()) {
        badge->SetActive(false);
        return;
    }
    showing_ = Invoke(
        [this] {
            if (badge) badge->SetActive(true);
        },
        showSignDelay);
}

void RateNowSign::OnReviewDialogShown() {
    Caches& c = State();
    // Only a badge visible at this moment uses up a showing. Passing this test also means badge is
    // set, so the SetActive below needs no check.
    if (!IsShown()) {
        c.status = "Sign Off";
        return;
    }
    MyPP::SetIntValue("LastRateSignShownRunday", c.lastShown, DaysFromInstall::GetRunDayCount());
    MyPP::SetIntValue("RateSignShownCount", c.shownCount, RateSignShownCount() + 1);
    badge->SetActive(false);
    c.status = "Sign On";
}

void RateNowSign::OnReviewLinkVisited() {
    Caches& c = State();
    MyPP::SetBoolValue("IsReviewLinkVisited", c.visited, true);
    Analytics::LogEvent("OnReviewLinkVisited",
                        {AnalyticsParam("RateNowSign", c.status.empty() ? "???" : c.status),
                         AnalyticsParam("RunDay", std::to_string(DaysFromInstall::GetRunDayCount()))});
}

} // namespace pellamo
