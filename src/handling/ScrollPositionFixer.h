#pragma once
// ScrollPositionFixer: on a horizontally scrolling view, puts the scroll position back where it
// was once the content stopped changing width (the layout may leave it past the ends). The
// repair runs once, `repairDelay` seconds of unscaled time after the last width change.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class ScrollRect;
}

namespace pellamo {

class ScrollPositionFixer : public platform::Component {
public:
    /// Seconds to wait after the last width change.
    float repairDelay = 0.5f;

    /// True while a repair waits for the width to settle.
    bool repairPending() const { return pending_; }

protected:
    void Start() override;
    void Update() override;

private:
    void FixScrollPosition();

    platform::Ref<platform::ScrollRect> scrollRect_;
    platform::Ref<platform::Node> content_;
    float lastWidth_ = -1.0f;
    float sinceChange_ = 0.0f;
    bool pending_ = false;
};

} // namespace pellamo
