/*
 * Chooses one of two scales by the root's width over its height and writes it to the element.
 * CurrentScale and SetCurrentScale make the same choice, so a scale that is set lands in the field
 * that is read back. Apply keeps what it wrote in appliedScale_, and LateUpdate compares the
 * element with it.
 */
#include "shell/AspectScaler_iPad.h"

#include <cmath>

#include "platform/core/Node.h"
#include "shell/AspectBlend.h"

namespace pellamo {

bool AspectScaler_iPad::IsPhoneAspect() const {
    // Until Start has found the root, the node's own root is measured instead.
    const platform::Node& root = root_ ? *root_ : node().root();
    const platform::Vector2 size = root.rect().size();
    // A zero height is tested first, avoids the division and selects scale_iPad. A root of 1600 by
    // 1000 gives 1.6 and selects scale_Phone; 1024 by 768 gives 1.33 and selects scale_iPad.
    return size.y > 0.0f && size.x / size.y >= AspectFactor_iPad;
}

float AspectScaler_iPad::CurrentScale() const {
    return IsPhoneAspect() ? scale_Phone : scale_iPad;
}

void AspectScaler_iPad::SetCurrentScale(float scale) {
    (IsPhoneAspect() ? scale_Phone : scale_iPad) = scale;
    Apply();
}

void AspectScaler_iPad::Apply() {
    appliedScale_ = CurrentScale();
    node().SetLocalScale({appliedScale_, appliedScale_, 1.0f});
}

void AspectScaler_iPad::Start() {
    root_ = AspectBlend::FindRoot(node());
    resize_ = AspectBlend::SubscribeRootResize(*root_, "AspectScaler_iPad", [this] { Apply(); });
    Apply();
}

// Something else changed the scale: put ours back.
void AspectScaler_iPad::LateUpdate() {
    if (std::fabs(node().localScale().x - appliedScale_) > 0.01f) Apply();
}

} // namespace pellamo
