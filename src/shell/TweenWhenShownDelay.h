#pragma once
// TweenWhenShownDelay: each time it is enabled, prepares the tween's target (transparent, scale 0
// or moved to a start point, as chosen) and plays the tween's opening animation after `delay`
// seconds, again every `repeatDelay` seconds while it stays enabled.

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace platform {
class OpenCloseTween;
}

namespace pellamo {

class TweenWhenShownDelay : public platform::Component {
public:
    platform::Ref<platform::OpenCloseTween> tween; ///< empty: the one on this node
    float delay = 0.0f;                            ///< seconds before the first opening animation
    float repeatDelay = 0.0f;                      ///< seconds between repeats; 0.01 or less plays once
    bool hideObjWhenShown = false;                 ///< make the target's graphic transparent while waiting
    bool showObjOnTween = false;                   ///< make it opaque a frame after the animation starts
    bool zeroScaleWhenShown = false;               ///< scale the target to 0 while waiting
    bool setStartPositionWhenShown = false;
    platform::Vector2 startPozition; ///< anchored position to start from

protected:
    void OnEnable() override;

private:
    platform::Sequence ShowSequence();
};

} // namespace pellamo
