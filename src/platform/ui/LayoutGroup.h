#pragma once
// LayoutGroup: the base of the layout groups. It places its active children (those not ignoring
// layout) inside its rectangle minus padding, and reports the size it needs to its own parent.
// Children it controls get top-left anchors and pivot-correct positions. Changing a setting
// marks layout dirty.

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/LayoutElementSource.h"

namespace platform {

class Node;

/// Inner margins in UI units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public LayoutElementSource, public LayoutController {
public:
    RectOffset padding; ///< set before layout; call SetDirty after changes
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool reverseArrangement = false; ///< place children last to first

    /// Asks for a layout rebuild this frame (after changing a public setting).
    void SetDirty();

    LayoutSizes GetLayoutSizes(int axis) const override;
    /// Engine use: the size this group was laid out at; a different size needs a rebuild.
    bool SizeChangedSinceLayout() const;

protected:
    /// The children layout places, in order (reversed when asked).
    std::vector<Node*> RectChildren() const;
    /// Places `child` along `axis` at `pos` from the start edge (left, or top), optionally sized.
    static void SetChildAlongAxis(Node& child, int axis, float pos, float size = -1.0f);
    /// Where a block of `requiredSpaceWithoutPadding` starts along `axis` with the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// The alignment along `axis` as 0, 0.5 or 1.
    float GetAlignmentOnAxis(int axis) const;
    /// Records the totals computed in CalculateLayoutInput.
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    /// Remembers the size laid out at.
    void RememberSize();
    void OnEnable() override;
    void OnDisable() override;

    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};

private:
    float laidOutSize_[2] = {-1, -1};
};

} // namespace platform
