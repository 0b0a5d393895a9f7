#pragma once
// Small helpers for UI tests: a canvas root and text dumps of element rectangles.

#include <cmath>
#include <sstream>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace uitest {

/// A root canvas named "Canvas" (no scaler: 1 unit = 1 pixel).
inline platform::Node& MakeCanvas(platform::Scene& scene, int sortingOrder = 0) {
    platform::Node& root = scene.CreateRoot("Canvas");
    root.AddComponent<platform::Canvas>().sortingOrder = sortingOrder;
    return root;
}

/// A child with a fixed size, anchored at the parent's centre.
inline platform::Node& Box(platform::Node& parent, const std::string& name, float w, float h) {
    platform::Node& n = parent.AddChild(name);
    n.SetSizeDelta({w, h});
    return n;
}

/// "name x y w h" per active child of `parent`, the rectangle in `parent`'s local space measured
/// from its top-left corner (y down, as a reader of the screen expects), whole units.
inline std::string DumpChildren(const platform::Node& parent) {
    std::ostringstream out;
    const platform::Rect pr = parent.rect();
    for (const auto& child : parent.children()) {
        if (!child->activeSelf()) continue;
        const auto corners = child->GetWorldCorners();
        const platform::Vector2 bl = parent.InverseTransformPoint(corners[0]).xy();
        const platform::Vector2 tr = parent.InverseTransformPoint(corners[2]).xy();
        out << child->name() << ' ' << std::lround(bl.x - pr.x) << ' ' << std::lround(pr.yMax() - tr.y) << ' '
            << std::lround(tr.x - bl.x) << ' ' << std::lround(tr.y - bl.y) << '\n';
    }
    return out.str();
}

} // namespace uitest
