#pragma once
// MyTweenButton: a button that sinks while pressed and runs its action in step with that
// animation. Its press tween (an OpenCloseTween on the same node, open = pressed pose) plays the
// sinking animation on pointer down and the rising one on release; a pointer change during an
// animation is applied when it ends. One press cycle runs the action once: presses are ignored
// from the first accepted one until `nextPressDelay` seconds after the rising animation ends.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "shell/PressEventKind.h"

namespace platform {
class CanvasGroup;
class OpenCloseTween;
} // namespace platform

namespace pellamo {

/// When the action runs relative to the press animation.
enum class PressEventDelay { invokeImmediately = 0, invokeOnIntroTween = 1, invokeOnExitTween = 2 };

/// Which part of the press animation last finished.
enum class AnimationState { none = 0, introPlayed = 1, exitPlayed = 2 };

class MyTweenButton : public platform::Component,
                      public platform::IPointerDownHandler,
                      public platform::IPointerUpHandler,
                      public platform::IPointerExitHandler,
                      public platform::IPointerClickHandler {
public:
    using ClickActions = std::vector<std::function<void()>>;

    PressEventKind pressEventKind = PressEventKind::eventOnPointerClick;
    PressEventDelay pressEventDelay = PressEventDelay::invokeOnIntroTween;
    std::string clickSound;      ///< the press sound's clip (empty: the theme sound of soundId)
    std::string soundId;         ///< theme sound id of the press sound
    float showHideTime = 0.2f;   ///< seconds SetVisible fades over
    float nextPressDelay = 0.5f; ///< seconds after the rising animation before the next press
    bool startVisible = true;
    ClickActions m_OnClick;                             ///< run, in order, each time the button fires
    platform::Ref<platform::OpenCloseTween> pressTween; ///< empty: the one on this node
    platform::Ref<platform::CanvasGroup> canvasGroup;   ///< fades SetVisible (empty: this node's, added)

    AnimationState animationState = AnimationState::none;
    bool isPointerDown = false;
    bool isTweeningNow = false;
    bool pressed = false;      ///< a press was accepted in this cycle (the lock)
    bool pressDelayed = false; ///< an accepted press waits for the end of an animation
    bool visible = true;

    /// The actions run when the button fires.
    const ClickActions& onClick() const { return m_OnClick; }
    /// Replaces the actions run when the button fires.
    void SetOnClick(ClickActions actions) { m_OnClick = std::move(actions); }
    /// Whether the button is (or is fading towards being) shown.
    bool Visible() const { return visible; }
    /// Shows or hides the button, fading over `showHideTime` unless `immidiately`; asking for the
    /// current visibility does nothing.
    void SetVisible(bool value, bool immidiately = false);
    /// Presses the button: plays the press sound and runs the action now or when the animation
    /// allows; ignored while the button is locked from an earlier press of this cycle.
    void Press();
    /// Whether a pointer holds the button down.
    bool IsPointerDown() const { return isPointerDown; }
    /// Overrides the held-down flag (the animation follows at the next animation end).
    void SetIsPointerDown(bool down) { isPointerDown = down; }

    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerUp(platform::PointerEventData& e) override;
    void OnPointerExit(platform::PointerEventData& e) override;
    void OnPointerClick(platform::PointerEventData& e) override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    void PointerReleased();
    void StartTweenIfNeeded();
    void EndOfIntroTween();
    void EndOfExitTween();
    void DoPressNow();
    platform::CanvasGroup& Group();
    platform::Sequence Fade(float from, float to, bool hideAtEnd);

    bool started_ = false;
    platform::SequenceHandle fade_;
    platform::SequenceHandle unlock_;
    platform::Subscription introEnd_;
    platform::Subscription exitEnd_;
};

} // namespace pellamo
