#pragma once
// HorizontalOrVerticalLayoutGroup: children in one row or column with spacing; optionally it
// controls their sizes (from their min/preferred/flexible sizes) and expands them to fill.

#include "platform/ui/LayoutGroup.h"

namespace platform {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;  ///< set the children's widths
    bool childControlHeight = false; ///< set the children's heights
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

protected:
    /// True for a column.
    virtual bool isVertical() const = 0;

private:
    void GetChildSizes(const Node& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
    void LayoutAcross(int axis);
    void LayoutAlong(int axis);
    void PlaceChild(Node& child, int axis, float pos, float slot, bool control);
};

} // namespace platform
