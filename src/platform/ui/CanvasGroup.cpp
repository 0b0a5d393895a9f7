/*
 * Folds the enabled groups from a node up to the tree's top into one answer: a product for alpha,
 * a search for the first refusal for the two input switches. The visitor's return value tells the
 * walk whether to go on.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Node.h"

namespace platform {
namespace {
// Calls `visit` for each enabled group from `node` up, stopping after one that ignores parents.
template <typename Fn> void ForEachGroup(const Node& node, Fn visit) {
    for (const Node* n = &node; n; n = n->parent()) {
        for (const auto& comp : n->components()) {
            auto* g = comp->As<CanvasGroup>();
            if (!g || !g->enabled() || g->destroyRequested()) continue;
            if (!visit(*g)) return;
            // Tested after the visit, so the group's own values still count. A group of alpha 0.5
            // under a parent of 0.5 gives 0.25, or 0.5 when it ignores parents.
            if (g->ignoreParentGroups) return;
        }
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const Node& node) {
    float alpha = 1.0f;
    ForEachGroup(node, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::IsRaycastBlocked(const Node& node) {
    bool blocked = false;
    ForEachGroup(node, [&](const CanvasGroup& g) {
        blocked = !g.blocksRaycasts;
        return !blocked;
    });
    return blocked;
}

bool CanvasGroup::IsInteractable(const Node& node) {
    bool interactable = true;
    ForEachGroup(node, [&](const CanvasGroup& g) {
        interactable = g.interactable;
        return interactable;
    });
    return interactable;
}

} // namespace platform
