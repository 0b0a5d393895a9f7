/*
 * Turns pointer events into a press animation and a locked, possibly delayed action. Pointer
 * handlers record `isPointerDown`, and StartTweenIfNeeded moves the tween towards it; each tween
 * end calls it again to catch up with changes made meanwhile. Press takes the `pressed` lock and
 * either fires at once or leaves `pressDelayed` for a tween end to pick up. Showing and hiding is
 * a separate path that fades the canvas group.
 */
#include "shell/MyTweenButton.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/OpenCloseTween.h"
#include "shell/MySounds.h"

namespace pellamo {

namespace {
bool IsPrimary(const platform::PointerEventData& e) {
    return e.button == platform::PointerButton::Left;
}
} // namespace

void MyTweenButton::Start() {
    if (!pressTween) pressTween = GetComponent<platform::OpenCloseTween>();
    if (pressTween) {
        pressTween->notify = platform::TweenNotify::Both;
        introEnd_ = pressTween->onOpened.Subscribe([this] { EndOfIntroTween(); });
        exitEnd_ = pressTween->onClosed.Subscribe([this] { EndOfExitTween(); });
    }
    started_ = true;
    // Comes last because it may deactivate the node. `visible` begins true, so this acts only when
    // `startVisible` is false.
    SetVisible(startVisible, true);
}

void MyTweenButton::OnEnable() {
    // Deactivation stopped the animation and the lock timer: come back idle and pressable.
    if (!started_) return;
    isPointerDown = false;
    isTweeningNow = false;
    pressed = false;
    pressDelayed = false;
    if (pressTween && pressTween->IsOpen()) pressTween->SetState(false);
}

void MyTweenButton::OnPointerDown(platform::PointerEventData& e) {
    if (!isPointerDown) {
        isPointerDown = true;
        if (!isTweeningNow) StartTweenIfNeeded();
    }
    // Follows the tween start, which clears `animationState`; a press waiting for the intro would
    // otherwise see the previous cycle's introPlayed and fire too early.
    if (pressEventKind == PressEventKind::eventOnPointerDown && IsPrimary(e)) Press();
}

void MyTweenButton::OnPointerUp(platform::PointerEventData&) {
    PointerReleased();
}

void MyTweenButton::OnPointerExit(platform::PointerEventData&) {
    PointerReleased();
}

void MyTweenButton::OnPointerClick(platform::PointerEventData& e) {
    if (pressEventKind == PressEventKind::eventOnPointerClick && IsPrimary(e)) Press();
}

void MyTweenButton::PointerReleased() {
    if (!isPointerDown) return;
    isPointerDown = false;
    if (!isTweeningNow) StartTweenIfNeeded();
}

void MyTweenButton::StartTweenIfNeeded() {
    // RunTransition takes no direction, so it is called only when the pose differs from the
    // pointer state.
    if (!pressTween || pressTween->IsOpen() == isPointerDown) {
        isTweeningNow = false;
        return;
    }
    // Set before running: a tween without duration reports its end inside RunTransition.
    isTweeningNow = true;
    // Cleared on the way down only. While the button rises, introPlayed still stands, so a click
    // arriving just after release fires at once under invokeOnIntroTween.
    if (isPointerDown) animationState = AnimationState::none;
    pressTween->RunTransition();
}

void MyTweenButton::EndOfIntroTween() {
    animationState = AnimationState::introPlayed;
    StartTweenIfNeeded();
    // A quick tap ends up here: its click came while the state was none, so the press was deferred
    // until the sinking finished.
    if (pressDelayed && pressEventDelay == PressEventDelay::invokeOnIntroTween) DoPressNow();
}

void MyTweenButton::EndOfExitTween() {
    animationState = AnimationState::exitPlayed;
    StartTweenIfNeeded();
    // Must precede the unlock, since DoPressNow sets `pressed` again. It also picks up any press
    // still waiting, whatever its delay setting.
    if (pressDelayed) DoPressNow();
    // Stops an older timer, which could otherwise release the lock before this cycle's own delay
    // has passed.
    StopSequence(unlock_);
    if (nextPressDelay <= 0.01f) pressed = false;
    else unlock_ = Invoke([this] { pressed = false; }, nextPressDelay);
}

void MyTweenButton::Press() {
    if (pressed) return;
    MySounds::PlayClip(clickSound, soundId, 1.0f);
    pressed = true;
    const bool now =
        pressEventDelay == PressEventDelay::invokeImmediately ||
        (pressEventDelay == PressEventDelay::invokeOnIntroTween && animationState == AnimationState::introPlayed) ||
        (pressEventDelay == PressEventDelay::invokeOnExitTween && animationState == AnimationState::exitPlayed);
    // Without a press animation nothing would ever run a pending press.
    if (now || !pressTween) DoPressNow();
    else pressDelayed = true;
    // No exit tween will release the lock here, so the timer does it, counted from the press
    // itself.
    if (!pressTween) unlock_ = Invoke([this] { pressed = false; }, nextPressDelay);
}

void MyTweenButton::DoPressNow() {
    pressed = true;
    // Cleared before the actions run, so a tween that ends inside one of them does not fire the
    // list again.
    pressDelayed = false;
    // A copy: an action may replace the list (or leave the scene) while it runs.
    const ClickActions actions = m_OnClick;
    for (const auto& action : actions)
        if (action) action();
}

platform::CanvasGroup& MyTweenButton::Group() {
    if (!canvasGroup) {
        auto* group = GetComponent<platform::CanvasGroup>();
        canvasGroup = group ? group : &node().AddComponent<platform::CanvasGroup>();
    }
    return *canvasGroup;
}

void MyTweenButton::SetVisible(bool value, bool immidiately) {
    if (value == visible) return;
    visible = value;
    StopSequence(fade_);
    fade_ = {};
    if (immidiately || showHideTime < 0.01f) {
        Group().alpha = value ? 1.0f : 0.0f;
        node().SetActive(value);
        return;
    }
    if (value) {
        // Zeroed before activation so the node does not appear at its old alpha. Hiding has no
        // such reset: a fade-in interrupted at 0.4 fades out from 0.4.
        Group().alpha = 0.0f;
        node().SetActive(true);
    }
    fade_ = StartSequence(Fade(Group().alpha, value ? 1.0f : 0.0f, !value));
}

platform::Sequence MyTweenButton::Fade(float from, float to, bool hideAtEnd) {
    float t = 0.0f;
    while (t < showHideTime) {
        co_await platform::NextFrame();
        t += platform::Time::deltaTime();
        // From 0.4 to 0 over 0.2 s, t = 0.1 gives 0.4 + 0.5 * (0 - 0.4) = 0.2. The clamp makes a
        // long last frame land exactly on `to`.
        Group().alpha = from + platform::Clamp(t / showHideTime, 0.0f, 1.0f) * (to - from);
    }
    if (hideAtEnd) node().SetActive(false);
}

} // namespace pellamo
