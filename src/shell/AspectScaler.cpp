/*
 * Settings reach the element by two routes. SetPosScale only stores them and leaves the work to
 * LateUpdate, while a root resize, the tween's callback or a direct call goes through Apply at
 * once. Apply records the hash of the settings it used and clears dirty_, so LateUpdate does
 * nothing until a setting moves again. Start finds the root that the blend factor is taken from,
 * subscribes to its resizes and applies once.
 */
#include "shell/AspectScaler.h"

#include "platform/core/Node.h"
#include "shell/AspectBlend.h"

namespace pellamo {

platform::Vector3 AspectScaler::CurrentPosScale() const {
    const platform::Vector2 pos = node().anchoredPosition();
    return {pos.x, pos.y, node().localScale().x};
}

void AspectScaler::SetCurrentPosScale(platform::Vector3 posScale) {
    SetCurrentPos(posScale.xy());
    SetCurrentScale(posScale.z);
}

platform::Vector2 AspectScaler::CurrentPos() const {
    return node().anchoredPosition();
}

void AspectScaler::SetCurrentPos(platform::Vector2 pos) {
    node().SetAnchoredPosition(pos);
}

float AspectScaler::CurrentScale() const {
    return node().localScale().x;
}

void AspectScaler::SetCurrentScale(float scale) {
    // The blend is flat: x and y take the new scale and the element keeps its own z scale.
    node().SetLocalScale({scale, scale, node().localScale().z});
}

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
    tween_ = StartSequence(AspectBlend::TweenScaleK(&scaleK, newScaleK, time, [this] { Apply(); }));
}

void AspectScaler::Apply() {
    AspectBlend::ApplyPosScale(node(), AspectBlend::T(root_, node()), posScale_iPad, posScale_S8, scaleK);
    appliedHash_ = Hash();
    dirty_ = false;
}

int AspectScaler::Hash() const {
    // Catches fields written directly, as set_scale_iPad does, which leave dirty_ alone. Raising
    // scaleK from 1.0 to 1.5 adds 500 to the sum, so LateUpdate sees a new number.
    return static_cast<int>(scaleK * 1000.0f + AspectBlend::SquaredLength(posScale_iPad) * 100.0f +
                            AspectBlend::SquaredLength(posScale_S8) * 100.0f);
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
