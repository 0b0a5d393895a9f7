/*
 * Moves a target between two poses, at once or over several frames. RunTransition flips isOpen and
 * starts Animate from the current pose; zero-length and completed transitions both end in Finish,
 * which may hide the target and raises the selected event. SetState stops the sequence and applies
 * a pose without reaching Finish.
 */
#include "platform/ui/OpenCloseTween.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/MotionPreference.h"

namespace platform {

TweenPose TweenPose::Lerp(const TweenPose& a, const TweenPose& b, float t) {
    return {Vector2::Lerp(a.position, b.position, t), Vector3::Lerp(a.scale, b.scale, t),
            platform::Lerp(a.rotation, b.rotation, t), platform::Lerp(a.alpha, b.alpha, t)};
}

Node& OpenCloseTween::TargetNode() const {
    return target ? *target : node();
}

CanvasGroup* OpenCloseTween::Group() {
    if (!opacityGroup) {
        Node& t = TargetNode();
        CanvasGroup* group = t.GetComponent<CanvasGroup>();
        opacityGroup = group ? group : &t.AddComponent<CanvasGroup>();
    }
    return opacityGroup.Get();
}

TweenPose OpenCloseTween::CurrentPose() const {
    const Node& t = TargetNode();
    TweenPose pose = closedPose;
    if (channels.position) pose.position = t.anchoredPosition();
    if (channels.scale) pose.scale = t.localScale();
    if (channels.rotation) pose.rotation = t.localRotation();
    if (channels.alpha) {
        // Without an opacity group yet the target is drawn fully opaque.
        const CanvasGroup* group = opacityGroup ? opacityGroup.Get() : t.GetComponent<CanvasGroup>();
        pose.alpha = group ? group->alpha : 1.0f;
    }
    return pose;
}

void OpenCloseTween::Apply(const TweenPose& pose) {
    Node& t = TargetNode();
    if (channels.position) t.SetAnchoredPosition(pose.position);
    if (channels.scale) t.SetLocalScale(pose.scale);
    if (channels.rotation) t.SetLocalRotation(pose.rotation);
    // Easing may overshoot: from 0 to 1 at progress 1.1 alpha would be 1.1, so it is clamped,
    // while the other channels keep the overshoot.
    if (channels.alpha) Group()->alpha = Clamp(pose.alpha, 0.0f, 1.0f);
}

void OpenCloseTween::SetState(bool open) {
    StopSequence(running_);
    running_ = {};
    isOpen = open;
    Apply(open ? openPose : closedPose);
}

void OpenCloseTween::RunTransition() {
    StopSequence(running_);
    running_ = {};
    // Activation comes before the isActiveAndEnabled check, because this component may sit on the
    // target and could not animate while it is inactive.
    TargetNode().SetActive(true);
    const bool opening = !isOpen;
    isOpen = opening;
    const float duration = MotionPreference::Animated(opening ? openDuration : closeDuration);
    const TweenPose& to = opening ? openPose : closedPose;
    // Without time to animate, or while this component cannot run sequences, jump there.
    if (duration <= 0.0f || !isActiveAndEnabled()) {
        Apply(to);
        Finish(opening);
        return;
    }
    running_ = StartSequence(Animate(CurrentPose(), to, duration, opening ? openEase : closeEase, opening));
}

// Poses are taken by value because the coroutine outlives the caller's references. With a duration
// of 0.25 and frames of 0.1 it blends at 0, 0.1 and 0.2, then the final Apply lands on the end
// pose.
Sequence OpenCloseTween::Animate(TweenPose from, TweenPose to, float duration, TweenEase ease, bool opening) {
    float t = 0.0f;
    while (t < duration) {
        Apply(TweenPose::Lerp(from, to, EaseProgress(ease, t / duration)));
        co_await NextFrame();
        t += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    }
    Apply(to);
    // Cleared before Finish so handlers see IsTweening() as false and can start a new transition
    // without stopping the sequence that is calling them.
    running_ = {};
    Finish(opening);
}

void OpenCloseTween::Finish(bool opening) {
    if (!opening && deactivateWhenClosed) TargetNode().SetActive(false);
    const bool fire = notify == TweenNotify::Both || notify == (opening ? TweenNotify::Opened : TweenNotify::Closed);
    if (!fire) return;
    if (opening) onOpened.Invoke();
    else onClosed.Invoke();
}

} // namespace platform
