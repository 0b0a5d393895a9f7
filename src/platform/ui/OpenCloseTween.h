#pragma once
// OpenCloseTween: animates one target element between a closed pose and an open pose. Any of
// position (anchoredPosition), scale, z rotation and opacity (through a CanvasGroup) can take
// part; each direction has its own duration and easing. `isOpen` is the state the target is in
// or is moving towards; callers may write it before RunTransition to pick the direction. The end
// of each animation raises onOpened or onClosed, as `notify` selects. Time is scaled game time
// unless `unscaledTime` is set.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/ui/TweenEase.h"

namespace platform {

class CanvasGroup;

/// One pose of the target; only the channels the tween animates are read.
struct TweenPose {
    Vector2 position; ///< anchoredPosition
    Vector3 scale{1.0f, 1.0f, 1.0f};
    float rotation = 0.0f; ///< local z rotation in degrees
    float alpha = 1.0f;    ///< opacity group alpha

    /// The pose part-way from `a` to `b` (t is not clamped, so overshooting curves overshoot).
    static TweenPose Lerp(const TweenPose& a, const TweenPose& b, float t);
};

/// Which parts of the pose the tween drives.
struct TweenChannels {
    bool position = false;
    bool scale = true;
    bool rotation = false;
    bool alpha = false;
};

/// Which end-of-animation notifications fire.
enum class TweenNotify { None, Opened, Closed, Both };

class OpenCloseTween : public Component {
public:
    Ref<Node> target;              ///< the animated element (empty: this component's node)
    Ref<CanvasGroup> opacityGroup; ///< drives the alpha channel (empty: the target's, added on use)
    TweenChannels channels;
    TweenPose closedPose;
    TweenPose openPose;
    float openDuration = 0.25f;  ///< seconds of the opening animation
    float closeDuration = 0.25f; ///< seconds of the closing animation
    TweenEase openEase = TweenEase::EaseOut;
    TweenEase closeEase = TweenEase::EaseOut;
    bool unscaledTime = false;         ///< follow real time instead of scaled game time
    bool deactivateWhenClosed = false; ///< hide the target once the closing animation ends
    TweenNotify notify = TweenNotify::Both;
    bool isOpen = false; ///< the state the target is in, or is animating towards

    /// Raised when an opening animation ends (when `notify` is Opened or Both).
    Event<> onOpened;
    /// Raised when a closing animation ends (when `notify` is Closed or Both).
    Event<> onClosed;

    /// Activates the target and animates it to the other state: closed to open plays the opening
    /// animation, open to closed the closing one. A running animation is replaced and the new one
    /// starts from the pose the target has now. A duration of 0 jumps and notifies at once.
    void RunTransition();
    /// True when the target is open or opening.
    bool IsOpen() const { return isOpen; }
    /// Jumps to `open`'s pose without animating or notifying (a running animation stops).
    void SetState(bool open);
    /// True while an animation runs.
    bool IsTweening() const { return IsSequenceRunning(running_); }
    /// The target's current pose in the animated channels (others keep the closed pose's values).
    TweenPose CurrentPose() const;
    /// The element animated: `target`, or this component's node.
    Node& TargetNode() const;

private:
    Sequence Animate(TweenPose from, TweenPose to, float duration, TweenEase ease, bool opening);
    void Apply(const TweenPose& pose);
    void Finish(bool opening);
    CanvasGroup* Group();
    SequenceHandle running_;
};

} // namespace platform
