#pragma once
// AspectScaleMove: the aspect blend of AspectScaler with separate scale and position fields. It
// re-applies on root resizes and when scaleK changes; other changes wait for one of those.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Geometry.h"

namespace pellamo {

class AspectScaleMove : public platform::Component {
public:
    /// Scene data: the scale at t = 0 and at t = 1.
    float scale_iPad = 1.0f;
    float scale_S8 = 1.0f;
    /// Scene data: the anchored position at t = 0 and at t = 1.
    platform::Vector2 pos_iPad{0, 0};
    platform::Vector2 pos_S8{0, 0};
    /// An extra scale factor code may animate.
    float scaleK = 1.0f;

    /// The element's x scale.
    float CurrentScale() const;
    /// Sets the element's uniform scale.
    void SetCurrentScale(float scale);
    /// Stores the two scales and scaleK; applied once scaleK differs from the last applied one.
    void SetScale(float newScale_iPad, float newScale_S8, float newScaleK);
    /// Moves scaleK to `newScaleK` over `time` seconds of scaled time (at once below 0.01 s).
    void TweenScaleK(float newScaleK, float time);
    /// Applies the blend for the root's current size now.
    void Apply();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    platform::Ref<platform::Node> root_;
    platform::Subscription resize_;
    platform::SequenceHandle tween_;
    float lastScaleK_ = 1.0f; // only a scaleK change re-applies by itself
};

} // namespace pellamo
