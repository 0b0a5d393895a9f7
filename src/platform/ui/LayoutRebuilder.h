#pragma once
// LayoutRebuilder: computes layout for a subtree: sizes bottom-up then placements top-down, the
// width first and then the height (a text's height depends on its width). The frame's layout
// pass rebuilds only where something changed: a node marked layout-dirty (size, children,
// activity) rebuilds from its topmost enclosing layout group, and a group whose own size changed
// rebuilds too.

namespace platform {

class Node;

class LayoutRebuilder {
public:
    /// Lays out `node`'s subtree now (what a component calls to see the result in the same frame).
    static void ForceRebuildLayoutImmediate(Node& node);
    /// Marks `node` so the next layout pass rebuilds the layout it belongs to.
    static void MarkLayoutForRebuild(Node& node);
    /// The frame's layout pass over the active scenes; clears every node's dirty flag.
    static void RunLayoutPass();
};

} // namespace platform
