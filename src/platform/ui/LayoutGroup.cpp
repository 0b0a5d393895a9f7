/*
 * Base plumbing that concrete layout groups build on. Totals stored per axis by
 * SetLayoutInputForAxis come back out through GetLayoutSizes, while GetStartOffset and
 * SetChildAlongAxis turn padding, alignment and a position into child rects. RememberSize records
 * the size used, so that SizeChangedSinceLayout can detect a later resize.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/ui/LayoutUtility.h"

namespace platform {

void LayoutGroup::SetDirty() {
    node().MarkLayoutDirty();
}

LayoutSizes LayoutGroup::GetLayoutSizes(int axis) const {
    return {totalMin_[axis], totalPreferred_[axis], totalFlexible_[axis]};
}

// The stored size starts at -1 by -1, so a group whose size was not yet remembered normally counts
// as changed.
bool LayoutGroup::SizeChangedSinceLayout() const {
    const Vector2 s = node().rect().size();
    return s.x != laidOutSize_[0] || s.y != laidOutSize_[1];
}

void LayoutGroup::RememberSize() {
    const Vector2 s = node().rect().size();
    laidOutSize_[0] = s.x;
    laidOutSize_[1] = s.y;
}

std::vector<Node*> LayoutGroup::RectChildren() const {
    std::vector<Node*> list;
    for (const auto& child : node().children())
        if (!LayoutUtility::IsIgnored(*child)) list.push_back(child.get());
    if (reverseArrangement) std::reverse(list.begin(), list.end());
    return list;
}

// Positions count down from the top while y points up, hence the negated y. At pos 10, height 40
// and pivot y 0.5, y becomes -10 - 20 = -30. A negative size keeps the child's current sizeDelta.
void LayoutGroup::SetChildAlongAxis(Node& child, int axis, float pos, float size) {
    // Controlled children hang from the parent's top-left corner.
    if (child.anchorMin() != Vector2{0, 1}) child.SetAnchorMin({0, 1});
    if (child.anchorMax() != Vector2{0, 1}) child.SetAnchorMax({0, 1});
    Vector2 delta = child.sizeDelta();
    if (size >= 0) {
        if (axis == 0) delta.x = size;
        else delta.y = size;
        if (delta != child.sizeDelta()) child.SetSizeDelta(delta);
    }
    Vector2 p = child.anchoredPosition();
    if (axis == 0) p.x = pos + delta.x * child.pivot().x;
    else p.y = -pos - delta.y * (1.0f - child.pivot().y);
    child.SetAnchoredPosition(p);
}

// The anchor value is read row by row: 5 gives column 2, so 1.0 across, and row 1, so 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f; // NOLINT(bugprone-integer-division): the row of the 3x3
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const Vector2 size = node().rect().size();
    // Width 200, padding 10 on both sides and content 100 leave 80; centred, the block starts at
    // 10 + 40 = 50. Content that is too large makes this negative, so centred content overflows
    // both edges.
    const float surplus = (axis == 0 ? size.x : size.y) - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::OnEnable() {
    SetDirty();
}
void LayoutGroup::OnDisable() {
    SetDirty();
}

} // namespace platform
