/*
 * Answers layout queries by asking the node's active LayoutElementSources for one field and
 * merging the answers by priority. The three getters share Property and differ only in the field
 * they pick, with the preferred size also raised to the minimum. SetSizeWithCurrentAnchors works
 * the other way and writes a wanted size back to the node.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "platform/core/Node.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutElementSource.h"

namespace platform {
namespace {
bool SourceActive(const Component& c) {
    return c.enabled() && !c.destroyRequested();
}

// The value of `field` among the node's sources: highest priority with a value, then largest.
template <typename Field> float Property(const Node& node, int axis, Field field, float fallback) {
    int bestPriority = INT_MIN;
    float best = fallback;
    for (const auto& comp : node.components()) {
        auto* src = comp->As<LayoutElementSource>();
        if (!src || !SourceActive(*comp)) continue;
        const float v = field(src->GetLayoutSizes(axis));
        // This test comes before the priority check, so a priority 1 source with -1 does not hide
        // a priority 0 source reporting 80.
        if (v < 0) continue;
        const int p = src->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}
} // namespace

float LayoutUtility::GetMinSize(const Node& node, int axis) {
    return Property(
        node, axis, [](const LayoutSizes& s) { return s.min; }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const Node& node, int axis) {
    const float preferred = Property(
        node, axis, [](const LayoutSizes& s) { return s.preferred; }, 0.0f);
    // Both values are resolved separately and may come from different sources: a minimum of 50
    // with a preferred 30 gives 50.
    return std::max(GetMinSize(node, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const Node& node, int axis) {
    return Property(
        node, axis, [](const LayoutSizes& s) { return s.flexible; }, 0.0f);
}

bool LayoutUtility::IsIgnored(const Node& node) {
    if (!node.activeSelf()) return true;
    // A disabled LayoutElement does not exclude its node.
    const auto* e = node.GetComponent<LayoutElement>();
    return e && e->enabled() && e->ignoreLayout();
}

void LayoutUtility::SetSizeWithCurrentAnchors(Node& node, int axis, float size) {
    const Node* parent = node.parent();
    const Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
    Vector2 delta = node.sizeDelta();
    // Stretched anchors already supply part of the size. With a parent 400 wide and anchors at
    // 0.25 and 0.75 they cover 200, so a wanted width of 250 stores a sizeDelta of 50.
    const float anchorSpan =
        axis == 0 ? node.anchorMax().x - node.anchorMin().x : node.anchorMax().y - node.anchorMin().y;
    const float value = size - (axis == 0 ? parentSize.x : parentSize.y) * anchorSpan;
    if (axis == 0) delta.x = value;
    else delta.y = value;
    if (delta != node.sizeDelta()) node.SetSizeDelta(delta);
}

} // namespace platform
