/*
 * Blends a node's position and scale by the root's aspect. Start finds the root and subscribes to
 * its resizes before the first Apply; later ones come from resizes, tween steps and LateUpdate,
 * which watches scaleK alone.
 */
#include "shell/AspectScaleMove.h"

#include "platform/core/Node.h"
#include "shell/AspectBlend.h"

namespace pellamo {

float AspectScaleMove::CurrentScale() const {
    return node().localScale().x;
}

void AspectScaleMove::SetCurrentScale(float scale) {
    // Written straight to the node, so the next Apply replaces it with the blended scale.
    node().SetLocalScale({scale, scale, node().localScale().z});
}

void AspectScaleMove::SetScale(float newScale_iPad, float newScale_S8, float newScaleK) {
    scale_iPad = newScale_iPad;
    scale_S8 = newScale_S8;
    scaleK = newScaleK;
}

void AspectScaleMove::TweenScaleK(float newScaleK, float time) {
    // Stopped first, or the old and new tweens would both write scaleK.
    StopSequence(tween_);
    tween_ = {};
    // Short times are set at once, which also keeps a zero out of the tween's division.
    if (time < 0.01f) {
        scaleK = newScaleK;
        Apply();
        return;
    }
    tween_ = StartSequence(AspectBlend::TweenScaleK(&scaleK, newScaleK, time, [this] { Apply(); }));
}

void AspectScaleMove::Apply() {
    AspectBlend::ApplyPosScale(node(), AspectBlend::T(root_, node()), {pos_iPad.x, pos_iPad.y, scale_iPad},
                               {pos_S8.x, pos_S8.y, scale_S8}, scaleK);
    // Remembered so that LateUpdate does not repeat a step the tween has just applied.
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
