#pragma once
// RateNowSign: the small badge beside a rate button that invites a rating. It shows from the run
// day "RateNowSignFirstRunday" (0 or less: never), then again only after
// "RateNowSignRundaysBetweenNextTry" run days, at most "RateNowSignRepeatCount" times, and never
// after the player followed the review link.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellamo {

class RateNowSign : public platform::Component {
public:
    /// Scene data: seconds from the decision to the badge appearing.
    float showSignDelay = 1.0f;
    /// Scene data: the badge's image, a child of the component's node (which stays active).
    platform::Ref<platform::Node> badge;
    /// Scene data: decide on the first frame (after hiding) whether the badge shows.
    bool checkOnStart = false;

    /// True once the player followed the review link ("IsReviewLinkVisited").
    static bool IsReviewLinkVisited();
    /// The run day of the last showing ("LastRateSignShownRunday"; default: today's run day).
    static int LastRateSignShownRunday();
    /// True while the badge shows.
    bool IsShown() const;
    /// How often the badge was shown ("RateSignShownCount").
    static int RateSignShownCount();
    /// True when the rules let the badge show today.
    static bool ShouldShow();

    /// Shows the badge (after showSignDelay) when the rules allow it, else hides it at once.
    void EnaDisableRateNowSign();
    /// The rating dialog opened: a visible badge counts as shown and hides.
    void OnReviewDialogShown();
    /// The review link was followed: remembered for good and reported.
    static void OnReviewLinkVisited();

protected:
    void Start() override;

private:
    platform::SequenceHandle showing_;
};

} // namespace pellamo
