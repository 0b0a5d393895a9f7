#pragma once
// ShowHideLargeButtons: the panel of large buttons shown when a puzzle is finished. The buttons
// fly in one after another and fly out again before the panel hides; each button's flight is an
// open/close tween on the element holding it (not on the button, whose own tween is its press).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class CanvasGroup;
class OpenCloseTween;
} // namespace platform

namespace pellamo {

class ShowHideLargeButtons : public platform::Component {
public:
    /// Scene data: one tween per button, in the order they fly in.
    std::vector<platform::Ref<platform::OpenCloseTween>> StartAnimations;

    /// Shows the panel and plays each button's opening animation 0.2 s after the previous one
    /// (again from the start when the panel is already shown).
    void ShowButtons();
    /// On a shown panel: plays each closing animation 0.1 s apart, then hides the panel 0.5 s
    /// later. Does nothing on a hidden panel.
    void HideButtons();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Sequence OpenSequence();
    platform::Sequence CloseSequence();
    platform::Ref<platform::CanvasGroup> group_;
};

} // namespace pellamo
