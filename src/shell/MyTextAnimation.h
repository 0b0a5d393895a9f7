#pragma once
// MyTextAnimation: pops a label in. Each time it is enabled (and on PlayAnimation) the label
// shrinks to nothing, waits `delay` seconds and grows back to its initial scale over `duration`
// seconds along the chosen curve.

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace pellamo {

/// The growth curves; p is progress 0..1, the factor multiplies the initial scale.
enum class AnimationType { Spring = 0, Linear = 1, EaseOut = 2, EaseIn = 3, EaseInOut = 4, Overshoot = 5, Elastic = 6 };

class MyTextAnimation : public platform::Component {
public:
    float duration = 1.0f;
    float delay = 0.5f;
    AnimationType animationType = AnimationType::Spring;
    platform::Ref<platform::Node> label;     ///< the animated label (empty: this node)
    platform::Vector3 initialScale{1, 1, 1}; ///< taken from the label at creation

    /// The scale factor of `type` at progress `p`.
    static float Factor(AnimationType type, float p);
    /// Restarts the animation from scale 0 (a running one stops first).
    void PlayAnimation();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    platform::Sequence Animate();
    platform::SequenceHandle running_;
};

} // namespace pellamo
