/*
 * Stores a node's layout size overrides and marks its layout dirty when one really changes or the
 * component is enabled or disabled.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/Node.h"

namespace platform {

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignore == ignoreLayout_) return;
    ignoreLayout_ = ignore;
    node().MarkLayoutDirty();
}

void LayoutElement::Set(float& field, float v) {
    if (field == v) return;
    field = v;
    node().MarkLayoutDirty();
}

LayoutSizes LayoutElement::GetLayoutSizes(int axis) const {
    // Unset sizes are passed on as their negative values, not turned into 0.
    return {min_[axis], preferred_[axis], flexible_[axis]};
}

void LayoutElement::OnEnable() {
    node().MarkLayoutDirty();
}
void LayoutElement::OnDisable() {
    node().MarkLayoutDirty();
}

} // namespace platform
