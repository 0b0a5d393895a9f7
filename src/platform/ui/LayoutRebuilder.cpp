#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {
namespace {
bool Usable(const Component& c) {
    return c.enabled() && !c.destroyRequested();
}

bool HasLayoutGroup(const Node& node) {
    const auto* g = node.GetComponent<LayoutGroup>();
    return g && Usable(*g);
}

bool HasController(const Node& node) {
    for (const auto& c : node.components())
        if (c->As<LayoutController>() && Usable(*c)) return true;
    return false;
}

// Sizes are gathered bottom-up: children report before their parents combine them.
void CalculatePass(Node& node, int axis) {
    for (const auto& child : node.children())
        if (child->activeSelf()) CalculatePass(*child, axis);
    for (const auto& c : node.components())
        if (auto* src = c->As<LayoutElementSource>(); src && Usable(*c)) src->CalculateLayoutInput(axis);
}

// Placement goes top-down; a node sizes itself (fitter) before it places its children (group).
void SetPass(Node& node, int axis) {
    for (const auto& c : node.components())
        if (auto* f = c->As<ContentSizeFitter>(); f && Usable(*f)) f->SetLayout(axis);
    for (const auto& c : node.components())
        if (auto* ctl = c->As<LayoutController>(); ctl && Usable(*c) && !c->As<ContentSizeFitter>())
            ctl->SetLayout(axis);
    for (const auto& child : node.children())
        if (child->activeSelf()) SetPass(*child, axis);
}

// The topmost node whose layout a change of `node` can affect.
Node* LayoutRoot(Node* node) {
    Node* root = node;
    while (root->parent() && HasLayoutGroup(*root->parent())) root = root->parent();
    return root;
}

bool NeedsLayout(const Node& node) {
    if (node.layoutDirty()) return true;
    const auto* g = node.GetComponent<LayoutGroup>();
    return g && Usable(*g) && g->SizeChangedSinceLayout();
}
} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(Node& node) {
    if (!node.activeInHierarchy()) return;
    for (int axis = 0; axis < 2; ++axis) {
        CalculatePass(node, axis);
        SetPass(node, axis);
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(Node& node) {
    node.MarkLayoutDirty();
}

void LayoutRebuilder::RunLayoutPass() {
    // No node marked and no tree change since the last pass: no rect and no group size changed.
    static uint64_t lastLayout = 0, lastStructure = 0;
    static bool ranOnce = false;
    if (ranOnce && lastLayout == Node::LayoutRevision() && lastStructure == Node::StructureRevision()) return;
    const std::vector<Node*> nodes = Engine::Get().ActiveNodes();
    std::vector<Node*> roots;
    for (Node* n : nodes) {
        if (!NeedsLayout(*n)) continue;
        // A dirty child changes its parent's layout even when the child has no controller.
        Node* root = LayoutRoot(n);
        if (n->parent() && HasLayoutGroup(*n->parent())) root = LayoutRoot(n->parent());
        if (HasController(*root) && std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    // Roots inside another root are laid out with it.
    for (Node* root : roots) {
        const bool nested = std::any_of(roots.begin(), roots.end(),
                                        [&](Node* other) { return other != root && root->IsChildOf(*other); });
        if (!nested) ForceRebuildLayoutImmediate(*root);
    }
    for (Node* n : nodes) n->ClearLayoutDirty();
    // Marks made by the pass itself were cleared with the others, as before.
    lastLayout = Node::LayoutRevision();
    lastStructure = Node::StructureRevision();
    ranOnce = true;
}

} // namespace platform
