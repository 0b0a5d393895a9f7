/*
 * Sizes its node one axis at a time from what the layout utility reports for that same node, and
 * asks for a layout pass when it is enabled.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/Node.h"
#include "platform/ui/LayoutUtility.h"

namespace platform {

void ContentSizeFitter::SetDirty() {
    node().MarkLayoutDirty();
}

void ContentSizeFitter::OnEnable() {
    SetDirty();
}

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // An unconstrained axis keeps whatever size it has.
    if (mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(node(), axis)
                                                : LayoutUtility::GetPreferredSize(node(), axis);
    LayoutUtility::SetSizeWithCurrentAnchors(node(), axis, size);
}

} // namespace platform
