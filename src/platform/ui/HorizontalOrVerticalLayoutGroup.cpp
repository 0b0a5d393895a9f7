/*
 * Combines the children's sizes into the group's own layout input, then divides the group's actual
 * size among them. For each axis the input must be calculated before SetLayout, since LayoutAlong
 * works from that axis's totals. An axis runs either along the row, where sizes add up and space
 * is shared, or across it, where the largest child counts and each child is sized alone. Both
 * steps read children through GetChildSizes with the same switches, so the totals agree with the
 * sizes handed out.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/ui/LayoutUtility.h"

namespace platform {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const Node& child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    // An uncontrolled child has equal min and preferred sizes, so interpolating between them in
    // LayoutAlong cannot alter its share.
    if (!controlSize) {
        min = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Expansion sets a floor, not a fixed weight: a child with flexible size 3 keeps it and takes
    // three times the surplus of one raised to 1.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // True when this axis crosses the layout direction: height (axis 1) for a row, width (axis 0)
    // for a column.
    const bool alongOther = isVertical() != (axis == 1);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    const auto children = RectChildren();
    for (Node* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        if (alongOther) {
            // Padding goes into each candidate because only the largest wins: minimums 40 and 60
            // with padding 10 give 70.
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after every child, so the last is taken back; with no children the
    // totals stay at the padding.
    if (!alongOther && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Preferred is never reported below min, even if the children's own values are that way round.
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    if (isVertical() != (axis == 1)) LayoutAcross(axis);
    else LayoutAlong(axis);
    RememberSize();
}

// Across the row each child gets the inner size, kept between its min and (unless it is
// flexible) its preferred size, and is aligned on its own.
void HorizontalOrVerticalLayoutGroup::LayoutAcross(int axis) {
    const float size = axis == 0 ? node().rect().size().x : node().rect().size().y;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    for (Node* child : RectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        // With size 200 and padding 20, a child with min 50 and preferred 100 gets 100, or the
        // full inner 180 if it is flexible.
        const float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
        PlaceChild(*child, axis, GetStartOffset(axis, required), required, control);
    }
}

// Along the row the children share the size: between the totals of their min and preferred
// sizes they grow together; beyond the preferred total the surplus goes to the flexible ones, or,
// with none, the whole row is aligned.
void HorizontalOrVerticalLayoutGroup::LayoutAlong(int axis) {
    const float size = axis == 0 ? node().rect().size().x : node().rect().size().y;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    const float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        // The padding is taken off because GetStartOffset is given the content size alone, as in
        // LayoutAcross.
        if (totalFlexible_[axis] == 0) pos = GetStartOffset(axis, totalPreferred_[axis] - pad);
        else flexMultiplier = surplus / totalFlexible_[axis];
    }
    float lerp = 0;
    // The test avoids dividing by zero when the totals are equal. Totals of 100 and 300 in a size
    // of 200 give 0.5, so each child gets half of its own growth; below the min total the factor
    // stays 0 and the children overrun the group.
    if (totalMin_[axis] != totalPreferred_[axis])
        lerp = std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
    for (Node* child : RectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        // A surplus of 60 over flexible sizes 1 and 2 makes the multiplier 20, adding 20 and 40.
        const float childSize = min + (preferred - min) * lerp + flexible * flexMultiplier;
        PlaceChild(*child, axis, pos, childSize, control);
        // Advances by the slot, not the child's own size, so an uncontrolled child that is smaller
        // still takes up its whole share.
        pos += childSize + spacing;
    }
}

// A child whose size the group does not control keeps it and is aligned inside its slot.
void HorizontalOrVerticalLayoutGroup::PlaceChild(Node& child, int axis, float pos, float slot, bool control) {
    if (control) {
        SetChildAlongAxis(child, axis, pos, slot);
        return;
    }
    const float own = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    // A child of 100 in a slot of 150 moves by 25 at alignment 0.5. No size is passed, unlike the
    // controlled case.
    SetChildAlongAxis(child, axis, pos + (slot - own) * GetAlignmentOnAxis(axis));
}

} // namespace platform
