/*
 * Supplies the shared maths and root lookups of the aspect components and keeps no state of its
 * own. A root's width over height becomes t, which then mixes two settings of an element.
 * TweenScaleK alone spans several frames, writing through a pointer into its caller's data.
 */
#include "shell/AspectBlend.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "shell/ResizeEvent.h"

namespace pellamo {

float AspectBlend::T(platform::Vector2 size) {
    if (size.y <= 0.0f) return 0.0f;
    // A 1920 × 1080 root gives (1.778 − 1.333) / 0.767, about 0.58; 1080 × 1920 comes out negative
    // and is clamped to 0.
    return platform::Clamp((size.x / size.y - AspectFactor_iPad) / (AspectFactor_GS8 - AspectFactor_iPad), 0.0f, 1.0f);
}

float AspectBlend::T(const platform::Ref<platform::Node>& root, platform::Node& element) {
    const platform::Node& measured = root ? *root : FindRoot(element);
    return T(measured.rect().size());
}

void AspectBlend::ApplyPosScale(platform::Node& element, float t, platform::Vector3 posScale_iPad,
                                platform::Vector3 posScale_S8, float scaleK) {
    // Scales 1 and 2 at t = 0.5 with scaleK 0.5 give 0.75. The position below leaves scaleK out,
    // so a scale tween does not shift the anchored position.
    const float s = (posScale_iPad.z + (posScale_S8.z - posScale_iPad.z) * t) * scaleK;
    element.SetLocalScale({s, s, scaleK});
    element.SetAnchoredPosition(posScale_iPad.xy() + (posScale_S8.xy() - posScale_iPad.xy()) * t);
}

// Needs a time above 0, since it divides by it. The first step already counts the current frame's
// delta, and the clamp makes the last step land exactly on the target, with apply called before
// the sequence ends.
platform::Sequence AspectBlend::TweenScaleK(float* scaleK, float target, float time, std::function<void()> apply) {
    const float start = *scaleK;
    for (float elapsed = 0.0f;;) {
        elapsed += platform::Time::deltaTime();
        *scaleK = start + platform::Clamp(elapsed / time, 0.0f, 1.0f) * (target - start);
        apply();
        if (elapsed >= time) co_return;
        co_await platform::NextFrame();
    }
}

platform::Node& AspectBlend::FindRoot(platform::Node& element) {
    if (auto* canvas = platform::Canvas::FindRootCanvas(element)) return canvas->node();
    return element.root();
}

platform::Subscription AspectBlend::SubscribeRootResize(platform::Node& root, const char* who,
                                                        std::function<void()> handler) {
    auto* resize = root.GetComponent<ResizeEvent>();
    if (!resize) {
        platform::Log::Error(std::string(who) + ": the UI root \"" + root.name() + "\" has no ResizeEvent");
        return {};
    }
    return resize->onResize.Subscribe(std::move(handler));
}

void AspectBlend::SetSize(platform::Node& element, platform::Vector2 size) {
    const platform::Vector2 parentSize = element.parent() ? element.parent()->rect().size() : platform::Vector2{};
    const platform::Vector2 span = element.anchorMax() - element.anchorMin();
    // With anchors from 0 to 1 under a parent 800 wide, a width of 300 needs a delta of −500.
    // Anchors that coincide have no span, so the size passes through unchanged.
    element.SetSizeDelta(size - platform::Vector2::Scale(span, parentSize));
}

} // namespace pellamo
