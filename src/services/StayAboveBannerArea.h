#pragma once
// StayAboveBannerArea: keeps its node's bottom edge on top of the banner strip, for a screen
// stretched over the whole canvas (a scrolling list) that would otherwise lie under the banner.
// The node's other offsets stay as the scene set them.

#include "platform/core/Component.h"

namespace pellamo {

class StayAboveBannerArea : public platform::Component {
protected:
    void Start() override { Apply(); }
    /// Follows the strip as the banner comes and goes, before the frame's layout.
    void Update() override;

private:
    void Apply();
    float applied_ = -1.0f;
};

} // namespace pellamo
