#include "platform/ui/GraphicHitTester.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HitTestFilter.h"
#include "platform/ui/RectMask2D.h"

namespace platform {
namespace {

// What a component's type means to hit testing, found once per type: a dynamic_cast per
// component per event would cost more than the rest of the walk.
enum KindBits : unsigned { kGraphic = 1, kCanvas = 2, kMask = 4, kGroup = 8 };

unsigned KindOf(const Component& c) {
    static ProcessLocal<std::unordered_map<const std::type_info*, unsigned>> store;
    auto& kinds = *store;
    const std::type_info* type = &typeid(c);
    auto it = kinds.find(type);
    if (it != kinds.end()) return it->second;
    unsigned bits = 0;
    if (dynamic_cast<const Graphic*>(&c)) bits |= kGraphic;
    if (dynamic_cast<const Canvas*>(&c)) bits |= kCanvas;
    if (dynamic_cast<const RectMask2D*>(&c)) bits |= kMask;
    if (dynamic_cast<const CanvasGroup*>(&c)) bits |= kGroup;
    kinds.emplace(type, bits);
    return bits;
}

// One canvas draw turn and the hits in it, in draw order (back to front).
struct Turn {
    Canvas* canvas;
    std::vector<RaycastResult> hits;
};

// What a walk carries down the tree: the parent's rectangle, the point in the parent's local
// space, and the input switches of the groups above. Carrying them keeps one hit test linear in
// the tree size.
struct Frame {
    Rect parentRect;
    Vector2 point;
    bool blocked = false;
    int turn = -1; ///< index of the draw turn the node belongs to; -1 outside every canvas
};

// The node's own switches: the components that change how the subtree is hit.
struct NodeTraits {
    Canvas* canvas = nullptr;
    bool masks = false;
    bool groupBlocks = false;
    bool groupResets = false;
};

class Walk {
public:
    explicit Walk(Vector2 point) : point_(point) {}

    /// The first frame for a root: world space is its parent's space.
    Frame RootFrame() const { return Frame{{}, point_}; }

    void Visit(Node& node, Frame frame) {
        if (!node.activeSelf() || node.destroyRequested()) return;
        // The node's rectangle and world map, from the parent's (as Node::rect/localMatrix do).
        const Vector2 size =
            Vector2::Scale(frame.parentRect.size(), node.anchorMax() - node.anchorMin()) + node.sizeDelta();
        const Rect rect{-node.pivot().x * size.x, -node.pivot().y * size.y, size.x, size.y};
        const Vector2 reference = node.anchorMin() + Vector2::Scale(node.anchorMax() - node.anchorMin(), node.pivot());
        const Vector2 at =
            frame.parentRect.min() + Vector2::Scale(frame.parentRect.size(), reference) + node.anchoredPosition();
        const Vector2 scale = node.localScale().xy();
        if (scale.x == 0.0f || scale.y == 0.0f) return; // a flattened element and all below it cover nothing
        const Vector2 localPoint =
            node.localRotation() == 0.0f
                ? Vector2{(frame.point.x - at.x) / scale.x, (frame.point.y - at.y) / scale.y}
                : Affine2D::TRS(at, node.localRotation(), scale).Inverse().MultiplyPoint(frame.point);
        const bool inside = rect.Contains(localPoint);

        const NodeTraits traits = TraitsOf(node);
        if (traits.masks && !inside) return; // the mask clips everything below
        if (traits.canvas && traits.canvas->drawsSeparately()) {
            frame.turn = static_cast<int>(turns_.size());
            turns_.push_back({traits.canvas, {}});
        }
        frame.blocked = (traits.groupResets ? false : frame.blocked) || traits.groupBlocks;
        if (inside && !frame.blocked && frame.turn >= 0) CollectHits(node, turns_[static_cast<size_t>(frame.turn)]);
        const Frame below{rect, localPoint, frame.blocked, frame.turn};
        for (const auto& child : node.children()) Visit(*child, below);
    }

    std::vector<Turn>& turns() { return turns_; }

private:
    static NodeTraits TraitsOf(const Node& node) {
        NodeTraits t;
        for (const auto& c : node.components()) {
            if (!c->enabled() || c->destroyRequested()) continue;
            const unsigned kind = KindOf(*c);
            if (kind & kCanvas) t.canvas = c->As<Canvas>();
            if (kind & kMask) t.masks = true;
            if (kind & kGroup) {
                auto* g = c->As<CanvasGroup>();
                t.groupBlocks = t.groupBlocks || !g->blocksRaycasts;
                t.groupResets = t.groupResets || g->ignoreParentGroups;
            }
        }
        return t;
    }

    void CollectHits(Node& node, Turn& turn) const {
        for (const auto& c : node.components()) {
            if (!(KindOf(*c) & kGraphic)) continue;
            auto* g = c->As<Graphic>();
            if (!g->enabled() || g->destroyRequested() || !g->raycastTarget) continue;
            // A graphic is hit only inside its rectangle; its own shape test may refuse points there.
            if (g->Raycast(point_)) turn.hits.push_back({g, &node, turn.canvas, point_});
        }
    }

    Vector2 point_;
    std::vector<Turn> turns_;
};

} // namespace

void GraphicHitTester::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) {
    out.clear();
    Walk walk(point);
    for (Node* root : Engine::Get().Roots()) walk.Visit(*root, walk.RootFrame());
    auto& turns = walk.turns();
    // Canvases draw by sorting order, equal orders in tree order; hits run the other way.
    std::stable_sort(turns.begin(), turns.end(),
                     [](const Turn& a, const Turn& b) { return a.canvas->sortingOrder < b.canvas->sortingOrder; });
    // NOLINTNEXTLINE(modernize-loop-convert): clang 14 (the fuzz build's) cannot compile libstdc++'s reverse_view
    for (auto turn = turns.rbegin(); turn != turns.rend(); ++turn) {
        std::vector<RaycastResult> hits(turn->hits.rbegin(), turn->hits.rend());
        auto* filter = turn->canvas->node().GetComponentInParent<HitTestFilter>();
        if (!hits.empty() && filter && filter->isActiveAndEnabled()) filter->FilterHits(point, hits);
        out.insert(out.end(), hits.begin(), hits.end());
    }
}

Node* GraphicHitTester::FrontmostHit(Vector2 point) {
    std::vector<RaycastResult> hits;
    RaycastAll(point, hits);
    return hits.empty() ? nullptr : hits.front().node.Get();
}

} // namespace platform
