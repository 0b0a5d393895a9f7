#include "shell/AspectScaleMove.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "shell/AspectBlend.h"

namespace pellamo {

float AspectScaleMove::CurrentScale() const { return node().localScale().x; }

void AspectScaleMove::SetCurrentScale(float scale) { node().SetLocalScale({scale, scale, node().localScale().z}); }

void AspectScaleMove::SetScale(float newScale_iPad, float newScale_S8, float newScaleK) {
    scale_iPad = newScale_iPad;
    scale_S8 = newScale_S8;
    scaleK = newScaleK;
}

void AspectScaleMove::TweenScaleK(float newScaleK, float time) {
    StopSequence(tween_);
    tween_ = {};
    if (time < 0.01f) {
        scaleK = newScaleK;
        Apply();
        return;
    }
    tween_ = StartSequence(Tween(newScaleK, time));
}

platform::Sequence AspectScaleMove::Tween(float newScaleK, float time) {
    const float start = scaleK;
    for (float elapsed = 0.0f;;) {
        elapsed += platform::Time::deltaTime();
        scaleK = start + platform::Clamp(elapsed / time, 0.0f, 1.0f) * (newScaleK - start);
        Apply();
        if (elapsed >= time) co_return;
        co_await platform::NextFrame();
    }
}

void AspectScaleMove::Apply() {
    platform::Node* root = root_ ? root_.Get() : &AspectBlend::FindRoot(node());
    const float t = AspectBlend::T(root->rect().size());
    const float s = (scale_iPad + (scale_S8 - scale_iPad) * t) * scaleK;
    node().SetLocalScale({s, s, scaleK});
    node().SetAnchoredPosition(pos_iPad + (pos_S8 - pos_iPad) * t);
    lastScale_iPad_ = scale_iPad;
    lastScale_S8_ = scale_S8;
    lastScaleK_ = scaleK;
}

void AspectScaleMove::Start() {
    root_ = AspectBlend::FindRoot(node());
    resize_ = AspectBlend::SubscribeRootResize(*root_, "AspectScaleMove", [this] { Apply(); });
    Apply();
}

void AspectScaleMove::LateUpdate() {
    if (scaleK != lastScaleK_) Apply();
}

} // namespace pellamo
