#pragma once
// RateThisGameStars: the star dialog. Its analytics category names what opened it ("RateStars_"
// + "Button" or "OnStart"). Rating with more than three stars opens the store-review popup and
// counts as liking the game; three or fewer open the feedback popup and count as disliking it.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellamo {

class MyPopup;
class MyPopupOpener;
class RatingStars;

class RateThisGameStars : public platform::Component {
public:
    enum class RateRequestSource : int { Button = 0, OnStart = 1 };

    // ----- scene data -----
    platform::Ref<RatingStars> ratingStars;
    platform::Ref<MyPopupOpener> reviewDialog;   ///< opened for 4 or 5 stars
    platform::Ref<MyPopupOpener> feedbackDialog; ///< opened for 1 to 3 stars

    /// What opens the next star dialog (process-wide; reset when a dialog starts).
    static RateRequestSource rateRequestSource();
    static void SetRateRequestSource(RateRequestSource source);
    /// The category this dialog reports under.
    const std::string& eventCategory() const { return eventCategory_; }

    /// The rate button: reports the stars and opens the review or feedback popup.
    void RatingStarsPressed();
    /// The close button: counts as liking the game.
    void ClosePressed();

protected:
    void Start() override;

private:
    void CloseOwnPopup();
    std::string eventCategory_ = "RateStars_Button";
};

} // namespace pellamo
