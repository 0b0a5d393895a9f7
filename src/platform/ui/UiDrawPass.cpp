#include "platform/ui/UiDrawPass.h"

#include "platform/core/Node.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ClipCulling.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiEffect.h"

namespace platform {
namespace {
// A nested canvas that draws in its own turn is skipped inside its parent's walk.
bool StartsOwnTurn(const Node& node, const Node& turnRoot) {
    if (&node == &turnRoot) return false;
    const auto* c = node.GetComponent<Canvas>();
    return c && c->enabled() && c->overrideSorting;
}

// What a node's components ask of the walk, found in one pass over them: a frame draws every
// node of every canvas, so each component is looked at once rather than once per question.
struct NodeRoles {
    bool ownTurn = false;     // a nested canvas drawing in its own turn
    float groupAlpha = 1.0f;  // the opacity its own groups apply
    bool resetGroups = false; // a group that ignores those above
    const RectMask2D* mask = nullptr;
    const ClipCulling* culling = nullptr; // the subtree draws near the node's rectangle only
    bool graphics = false;
    bool effects = false;
};

NodeRoles RolesOf(const Node& node, const Node& turnRoot) {
    NodeRoles roles;
    bool canvasSeen = false, maskSeen = false;
    for (const auto& comp : node.components()) {
        if (!canvasSeen) {
            if (const auto* c = comp->As<Canvas>()) {
                canvasSeen = true; // the first canvas decides, as GetComponent would find it
                roles.ownTurn = &node != &turnRoot && c->enabled() && c->overrideSorting;
                if (roles.ownTurn) return roles;
                continue;
            }
        }
        if (const auto* g = comp->As<CanvasGroup>()) {
            if (g->enabled() && !g->destroyRequested()) {
                roles.groupAlpha *= g->alpha;
                roles.resetGroups = roles.resetGroups || g->ignoreParentGroups;
            }
        } else if (comp->As<Graphic>()) {
            roles.graphics = true;
        } else if (comp->As<UiEffect>()) {
            roles.effects = true;
        } else if (const auto* cull = comp->As<ClipCulling>()) {
            if (cull->enabled()) roles.culling = cull;
        } else if (!maskSeen) {
            if (const auto* m = comp->As<RectMask2D>()) {
                maskSeen = true;
                if (m->enabled()) roles.mask = m;
            }
        }
    }
    return roles;
}

// Effects on the node (shadows) draw behind each of its graphics, in the graphic's turn.
void DrawEffects(const Node& node, const Graphic& graphic, UiDrawContext& ctx) {
    for (const auto& comp : node.components())
        if (auto* e = comp->As<UiEffect>(); e && e->enabled() && !e->destroyRequested()) e->DrawBehind(ctx, graphic);
}

// `clip` is the masks' clip in force (null: none), so culled subtrees are skipped unwalked.
void DrawNode(Renderer& renderer, const Node& node, const Node& turnRoot, float parentAlpha, const RectI* clip) {
    if (!node.activeSelf()) return;
    const NodeRoles roles = RolesOf(node, turnRoot);
    if (roles.ownTurn) return;
    const float alpha = (roles.resetGroups ? 1.0f : parentAlpha) * roles.groupAlpha;
    if (alpha <= 0.0f) return;
    if (clip && roles.culling && roles.culling->OutsideOf(*clip)) return;
    RectI masked;
    if (roles.mask) {
        masked = roles.mask->ClipRect();
        if (clip) masked = RectI::Intersect(*clip, masked);
        clip = &masked;
        renderer.PushClip(roles.mask->ClipRect());
    }
    if (roles.graphics) {
        UiDrawContext ctx(renderer, alpha);
        for (const auto& comp : node.components()) {
            auto* g = comp->As<Graphic>();
            if (!g || !g->enabled() || g->destroyRequested() || g->drawColor().a * alpha <= 0.0f) continue;
            if (roles.effects) DrawEffects(node, *g, ctx);
            g->OnDraw(ctx);
        }
    }
    for (const auto& child : node.children()) DrawNode(renderer, *child, turnRoot, alpha, clip);
    if (roles.mask) renderer.PopClip();
}

void CollectNode(const Node& node, const Node& turnRoot, std::vector<Graphic*>& out) {
    if (!node.activeSelf() || StartsOwnTurn(node, turnRoot)) return;
    for (const auto& comp : node.components())
        if (auto* g = comp->As<Graphic>(); g && g->enabled() && !g->destroyRequested()) out.push_back(g);
    for (const auto& child : node.children()) CollectNode(*child, turnRoot, out);
}

// Groups above a nested canvas still apply to it.
float AlphaAbove(const Node& node) {
    return node.parent() ? CanvasGroup::EffectiveAlpha(*node.parent()) : 1.0f;
}
} // namespace

void UiDrawPass::DrawCanvases(Renderer& renderer) {
    for (Canvas* canvas : Canvas::CanvasesInDrawOrder()) {
        const Node& root = canvas->node();
        // Masks above a nested canvas still clip it.
        int pushed = 0;
        RectI clip;
        for (const Node* n = root.parent(); n; n = n->parent())
            if (auto* m = n->GetComponent<RectMask2D>(); m && m->enabled()) {
                renderer.PushClip(m->ClipRect());
                clip = pushed == 0 ? m->ClipRect() : RectI::Intersect(clip, m->ClipRect());
                ++pushed;
            }
        DrawNode(renderer, root, root, AlphaAbove(root), pushed > 0 ? &clip : nullptr);
        for (int i = 0; i < pushed; ++i) renderer.PopClip();
    }
}

void UiDrawPass::DrawFrame(Renderer& renderer, Color32 clear) {
    renderer.BeginFrame(clear);
    DrawCanvases(renderer);
}

std::vector<Graphic*> UiDrawPass::GraphicsInDrawOrder() {
    std::vector<Graphic*> out;
    for (Canvas* canvas : Canvas::CanvasesInDrawOrder()) CollectNode(canvas->node(), canvas->node(), out);
    return out;
}

} // namespace platform
