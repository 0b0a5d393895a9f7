#include "shell/AspectScaler.h"

#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "shell/AspectBlend.h"

namespace pellamo {
namespace {
float SquaredLength(platform::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
} // namespace

platform::Vector3 AspectScaler::CurrentPosScale() const {
    const platform::Vector2 pos = node().anchoredPosition();
    return {pos.x, pos.y, node().localScale().x};
}

void AspectScaler::SetCurrentPosScale(platform::Vector3 posScale) {
    SetCurrentPos(posScale.xy());
    SetCurrentScale(posScale.z);
}

platform::Vector2 AspectScaler::CurrentPos() const { return node().anchoredPosition(); }

void AspectScaler::SetCurrentPos(platform::Vector2 pos) { node().SetAnchoredPosition(pos); }

float AspectScaler::CurrentScale() const { return node().localScale().x; }

void AspectScaler::SetCurrentScale(float scale) { node().SetLocalScale({scale, scale, node().localScale().z}); }

void AspectScaler::SetPosScale(float iPadX, float iPadY, float iPadZ, float s8X, float s8Y, float s8Z,
                               float newScaleK) {
    posScale_iPad = {iPadX, iPadY, iPadZ};
    posScale_S8 = {s8X, s8Y, s8Z};
    scaleK = newScaleK;
    // The hash alone can miss a change (two values swapped), so a stored setting always applies.
    dirty_ = true;
}

void AspectScaler::TweenScaleK(float newScaleK, float time) {
    StopSequence(tween_); // a newer tween wins over a running one
    tween_ = {};
    if (time < 0.01f) {
        scaleK = newScaleK;
        Apply();
        return;
    }
    tween_ = StartSequence(Tween(newScaleK, time));
}

platform::Sequence AspectScaler::Tween(float newScaleK, float time) {
    const float start = scaleK;
    for (float elapsed = 0.0f;;) {
        elapsed += platform::Time::deltaTime();
        scaleK = start + platform::Clamp(elapsed / time, 0.0f, 1.0f) * (newScaleK - start);
        Apply();
        if (elapsed >= time) co_return;
        co_await platform::NextFrame();
    }
}

void AspectScaler::Apply() {
    platform::Node* root = root_ ? root_.Get() : &AspectBlend::FindRoot(node());
    const float t = AspectBlend::T(root->rect().size());
    const float s = (posScale_iPad.z + (posScale_S8.z - posScale_iPad.z) * t) * scaleK;
    node().SetLocalScale({s, s, scaleK});
    node().SetAnchoredPosition(posScale_iPad.xy() + (posScale_S8.xy() - posScale_iPad.xy()) * t);
    appliedHash_ = Hash();
    dirty_ = false;
}

int AspectScaler::Hash() const {
    return static_cast<int>(scaleK * 1000.0f + SquaredLength(posScale_iPad) * 100.0f + SquaredLength(posScale_S8) * 100.0f);
}

void AspectScaler::Start() {
    root_ = AspectBlend::FindRoot(node());
    resize_ = AspectBlend::SubscribeRootResize(*root_, "AspectScaler", [this] { Apply(); });
    Apply();
}

void AspectScaler::LateUpdate() {
    if (dirty_ || Hash() != appliedHash_) Apply();
}

} // namespace pellamo
