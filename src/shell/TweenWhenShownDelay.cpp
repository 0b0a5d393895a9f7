/*
 * Poses the tween's target on enabling, waits, then runs the opening, repeating it when a repeat
 * delay is set. OnEnable finds the tween and ShowSequence does the rest, ending early if the
 * target is inactive.
 */
#include "shell/TweenWhenShownDelay.h"

#include "platform/core/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/OpenCloseTween.h"

namespace pellamo {

namespace {
void SetAlpha(platform::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}
} // namespace

void TweenWhenShownDelay::OnEnable() {
    if (!tween) tween = GetComponent<platform::OpenCloseTween>();
    if (tween) StartSequence(ShowSequence());
}

platform::Sequence TweenWhenShownDelay::ShowSequence() {
    platform::Node& target = tween->TargetNode();
    if (!target.activeInHierarchy()) co_return;
    platform::Ref<platform::Graphic> graphic = target.GetComponent<platform::Graphic>();
    if (hideObjWhenShown) SetAlpha(graphic.Get(), 0.0f);
    if (zeroScaleWhenShown) target.SetLocalScale({0, 0, 1});
    if (setStartPositionWhenShown) target.SetAnchoredPosition(startPozition);
    co_await platform::Seconds(delay);
    // The first opening starts from the prepared pose; a repeat jumps back to the closed one.
    for (bool first = true; tween; first = false) {
        // Only the flag changes here, which keeps the pose set before the wait; SetState(false)
        // would replace it with the tween's closed pose.
        if (first) tween->isOpen = false;
        else tween->SetState(false);
        tween->RunTransition();
        if (showObjOnTween) {
            co_await platform::NextFrame();
            SetAlpha(graphic.Get(), 1.0f);
        }
        // With repeatDelay 0 the sequence ends after one opening; otherwise the loop condition
        // checks the tween again after the wait.
        if (repeatDelay <= 0.01f) co_return;
        co_await platform::Seconds(repeatDelay);
    }
}

} // namespace pellamo
