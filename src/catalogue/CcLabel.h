#pragma once
// CcLabel: the credit line of the current picture (author, licence, link, each after its caption
// in the current language), refreshed each time it is enabled. ShowLabel shows it for hideDelay seconds; a tap hides it and opens the
// link, through the parental gate when one is installed.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace platform {
class Text;
}

namespace pellamo {

class CcLabel : public platform::Component,
                public platform::IPointerDownHandler,
                public platform::IPointerClickHandler {
public:
    /// Scene data: the label's text (found on the node when not set).
    platform::Ref<platform::Text> text;
    /// Seconds (scaled time) the label stays after ShowLabel.
    float hideDelay = 3.0f;
    /// When set, a tapped link goes here (the parental gate) instead of straight to the browser.
    std::function<void(const std::string& link)> openThroughGate;
    /// When set, called on a tap to play the click sound.
    std::function<void()> playClickSound;

    /// The credit text of the current puzzle: the captions "Image_Author", "License" and "Link"
    /// (section "UI"), each followed by a space and its value, one per line (empty values for a
    /// puzzle without credit data).
    static std::string CreditText();
    /// Shows the label when hidden and hides it again after hideDelay.
    void ShowLabel();
    /// Hides the label when it is shown.
    void HideLabel();
    /// Takes the press, so its click comes back here rather than to the badge's button around it.
    void OnPointerDown(platform::PointerEventData& e) override;
    /// Plays the click sound, hides the label and opens the current puzzle's link.
    void OnPointerClick(platform::PointerEventData& e) override;

protected:
    void OnEnable() override;
};

} // namespace pellamo
