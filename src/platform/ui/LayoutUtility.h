#pragma once
// LayoutUtility: reads the combined layout sizes of a node from all its LayoutElementSources
// (the highest priority with a value wins, ties take the largest; nothing set gives 0).

namespace platform {

class Node;

class LayoutUtility {
public:
    /// Minimum size along `axis` (0 width, 1 height).
    static float GetMinSize(const Node& node, int axis);
    /// Preferred size along `axis`, never below the minimum.
    static float GetPreferredSize(const Node& node, int axis);
    /// Flexible size along `axis` (0 when not set).
    static float GetFlexibleSize(const Node& node, int axis);
    /// True when the node is left out of its parent's layout (inactive or ignoreLayout).
    static bool IsIgnored(const Node& node);
    /// Sets the node's size along `axis` keeping its anchors (sizeDelta absorbs the difference).
    static void SetSizeWithCurrentAnchors(Node& node, int axis, float size);
};

} // namespace platform
