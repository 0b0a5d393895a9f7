#pragma once
// AspectScaler: blends an element's anchored position and uniform scale between a 4:3 setting
// and a 2.1:1 setting by the UI root's aspect, re-applying on root resizes and whenever its
// settings change.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Geometry.h"

namespace pellamo {

class AspectScaler : public platform::Component {
public:
    /// Scene data: anchored position (x, y) and scale (z) at t = 0.
    platform::Vector3 posScale_iPad{0, 0, 1};
    /// Scene data: the same at t = 1.
    platform::Vector3 posScale_S8{0, 0, 1};
    /// An extra scale factor code may animate.
    float scaleK = 1.0f;

    /// The element's anchored position (x, y) and x scale (z).
    platform::Vector3 CurrentPosScale() const;
    /// Sets the element's anchored position and uniform scale directly.
    void SetCurrentPosScale(platform::Vector3 posScale);
    /// The element's anchored position.
    platform::Vector2 CurrentPos() const;
    /// Sets the element's anchored position.
    void SetCurrentPos(platform::Vector2 pos);
    /// The element's x scale.
    float CurrentScale() const;
    /// Sets the element's uniform scale.
    void SetCurrentScale(float scale);
    /// The scale of the 4:3 setting.
    float scale_iPad() const { return posScale_iPad.z; }
    /// Sets the scale of the 4:3 setting.
    void set_scale_iPad(float scale) { posScale_iPad.z = scale; }
    /// The scale of the 2.1:1 setting.
    float scale_S8() const { return posScale_S8.z; }
    /// Sets the scale of the 2.1:1 setting.
    void set_scale_S8(float scale) { posScale_S8.z = scale; }

    /// Stores both settings and scaleK; they are applied after layout this frame.
    void SetPosScale(float iPadX, float iPadY, float iPadZ, float s8X, float s8Y, float s8Z, float newScaleK);
    /// Moves scaleK to `newScaleK` over `time` seconds of scaled time (at once below 0.01 s).
    void TweenScaleK(float newScaleK, float time);
    /// Applies the blend for the root's current size now.
    void Apply();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    int Hash() const;

    platform::Ref<platform::Node> root_;
    platform::Subscription resize_;
    platform::SequenceHandle tween_;
    int appliedHash_ = 0;
    bool dirty_ = false;
};

} // namespace pellamo
