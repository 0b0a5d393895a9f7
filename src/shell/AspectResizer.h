#pragma once
// AspectResizer: blends an element's size between a 4:3 setting and a 2.1:1 setting by the UI
// root's aspect, re-applying on root resizes and whenever its settings change.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Geometry.h"

namespace pellamo {

class AspectResizer : public platform::Component {
public:
    /// Scene data: the size (x, y) at t = 0; z is not used.
    platform::Vector3 size_iPad{100, 100, 1};
    /// Scene data: the size at t = 1.
    platform::Vector3 size_S8{100, 100, 1};

    /// Stores the six values (`scaleK` is ignored); applied after layout this frame.
    void SetPosScale(float iPadX, float iPadY, float iPadZ, float s8X, float s8Y, float s8Z, float scaleK);
    /// Applies the blend for the root's current size now.
    void Apply();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    int Hash() const;

    platform::Ref<platform::Node> root_;
    platform::Subscription resize_;
    int appliedHash_ = 0;
    bool dirty_ = false;
};

} // namespace pellamo
