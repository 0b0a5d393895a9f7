#pragma once
// ShowHideSmallReloadButton: the small replay button, which exists only on wide screens (width ÷
// height above `minScreenAspect`). It fades in and out over `hideTime`; turning the screen
// narrow hides it at once until it is shown again.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class CanvasGroup;
}

namespace pellamo {

class ShowHideSmallReloadButton : public platform::Component {
public:
    /// Seconds of a fade.
    float hideTime = 0.3f;
    /// The button shows only when width ÷ height is greater than this.
    float minScreenAspect = 1.5f;

    /// Wide screen: fades the button in (or keeps it fully shown); otherwise hides it at once.
    void ShowButton();
    /// A shown button fades out and hides.
    void HideButton();
    /// The screen is wide enough for the button.
    bool IsButtonEnabled() const;
    /// The button is shown (or fading).
    bool IsShown() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void SetShown(bool shown);
    void OnRootResize();
    platform::Sequence Fade(float from, float to, float length);
    platform::Ref<platform::CanvasGroup> group_;
    platform::Subscription resize_;
    platform::SequenceHandle fade_;
};

} // namespace pellamo
