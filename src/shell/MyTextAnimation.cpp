/*
 * Scales a label in with a coroutine that Animate steps once per frame. Awake records the full
 * scale before the first run zeroes it, and restarts reuse that record, so interrupting a run
 * midway does not shrink the final size. Factor only shapes the path between; the last step writes
 * the recorded scale itself.
 */
#include "shell/MyTextAnimation.h"

#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace pellamo {

namespace {
constexpr float kPi = 3.14159265358979f;
} // namespace

float MyTextAnimation::Factor(AnimationType type, float p) {
    switch (type) {
    case AnimationType::Spring:
        return platform::Clamp(p, 0.0f, 1.0f) * ((1.0f - p) * std::sin(kPi * p * (2.5f * p * p * p + 0.2f)) + 1.0f);
    case AnimationType::Linear: return platform::Clamp(p, 0.0f, 1.0f);
    case AnimationType::EaseOut: return 1.0f - (1.0f - p) * (1.0f - p);
    case AnimationType::EaseIn: return p * p;
    case AnimationType::EaseInOut: return p < 0.5f ? 2.0f * p * p : (4.0f - 2.0f * p) * p - 1.0f;
    // Starts by dipping below zero: p = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088, which
    // briefly mirrors the label.
    case AnimationType::Overshoot: return p * p * (2.70158f * p - 1.70158f);
    case AnimationType::Elastic: return std::pow(2.0f, -10.0f * p) * std::sin(-20.420353f * (p + 1.0f)) + 1.0f;
    }
    return 1.0f;
}

void MyTextAnimation::Awake() {
    if (!label) label = &node();
    initialScale = label->localScale();
}

void MyTextAnimation::OnEnable() {
    PlayAnimation();
}

void MyTextAnimation::PlayAnimation() {
    StopSequence(running_);
    running_ = StartSequence(Animate());
}

platform::Sequence MyTextAnimation::Animate() {
    if (!label) co_return;
    label->SetLocalScale({0, 0, initialScale.z});
    co_await platform::Seconds(delay);
    // With duration 1 and frames of 0.25 s, p runs 0.25, 0.5, 0.75, 1 and the fifth pass restores
    // the exact scale; a duration of 0 ends on the first pass.
    for (float t = 0.0f;;) {
        if (!label) co_return;
        if (t >= duration) {
            label->SetLocalScale(initialScale);
            co_return;
        }
        t += platform::Time::deltaTime();
        const float p = duration > 0.0f ? platform::Clamp(t / duration, 0.0f, 1.0f) : 1.0f;
        const float f = Factor(animationType, p);
        label->SetLocalScale({initialScale.x * f, initialScale.y * f, initialScale.z});
        co_await platform::NextFrame();
    }
}

} // namespace pellamo
