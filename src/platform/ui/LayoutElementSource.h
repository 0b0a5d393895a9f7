#pragma once
// LayoutElementSource: something on a node that tells layout how big the node wants to be along
// an axis (0 = width, 1 = height). Texts, images, layout groups and LayoutElement provide it.
// A negative value means "no opinion"; among the sources of one node the highest priority with
// an opinion wins, ties take the largest value.

namespace platform {

/// Minimum, preferred and flexible size along one axis (negative: not set).
struct LayoutSizes {
    float min = -1.0f;
    float preferred = -1.0f;
    float flexible = -1.0f;
};

class LayoutElementSource {
public:
    virtual ~LayoutElementSource() = default;
    /// Layout calls it bottom-up before reading the sizes of `axis` (children are done first);
    /// sources that depend on children or on the width (text height) compute here.
    virtual void CalculateLayoutInput(int axis) { (void)axis; }
    /// The sizes along `axis`.
    virtual LayoutSizes GetLayoutSizes(int axis) const = 0;
    /// Higher priority wins over lower (LayoutElement 1, everything else 0).
    virtual int layoutPriority() const { return 0; }
};

/// Something that sets sizes or positions during layout (layout groups, content size fitters).
class LayoutController {
public:
    virtual ~LayoutController() = default;
    /// Applies the layout along `axis`, top-down (parents before children).
    virtual void SetLayout(int axis) = 0;
};

} // namespace platform
