#include "platform/ui/UiDrawPass.h"

#include "platform/core/Node.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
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

// The opacity a node's own groups apply, and whether they reset those above.
float OwnGroupAlpha(const Node& node, bool& reset) {
    float alpha = 1.0f;
    for (const auto& comp : node.components())
        if (auto* g = comp->As<CanvasGroup>(); g && g->enabled() && !g->destroyRequested()) {
            alpha *= g->alpha;
            reset = reset || g->ignoreParentGroups;
        }
    return alpha;
}

// Effects on the node (shadows) draw behind each of its graphics, in the graphic's turn.
void DrawEffects(const Node& node, const Graphic& graphic, UiDrawContext& ctx) {
    for (const auto& comp : node.components())
        if (auto* e = comp->As<UiEffect>(); e && e->enabled() && !e->destroyRequested())
            e->DrawBehind(ctx, graphic);
}

void DrawNode(Renderer& renderer, const Node& node, const Node& turnRoot, float parentAlpha) {
    if (!node.activeSelf() || StartsOwnTurn(node, turnRoot)) return;
    bool reset = false;
    const float own = OwnGroupAlpha(node, reset);
    const float alpha = (reset ? 1.0f : parentAlpha) * own;
    if (alpha <= 0.0f) return;
    const auto* mask = node.GetComponent<RectMask2D>();
    const bool clips = mask && mask->enabled();
    if (clips) renderer.PushClip(mask->ClipRect());
    UiDrawContext ctx(renderer, alpha);
    for (const auto& comp : node.components()) {
        auto* g = comp->As<Graphic>();
        if (!g || !g->enabled() || g->destroyRequested() || g->drawColor().a * alpha <= 0.0f) continue;
        DrawEffects(node, *g, ctx);
        g->OnDraw(ctx);
    }
    for (const auto& child : node.children()) DrawNode(renderer, *child, turnRoot, alpha);
    if (clips) renderer.PopClip();
}

void CollectNode(const Node& node, const Node& turnRoot, std::vector<Graphic*>& out) {
    if (!node.activeSelf() || StartsOwnTurn(node, turnRoot)) return;
    for (const auto& comp : node.components())
        if (auto* g = comp->As<Graphic>(); g && g->enabled() && !g->destroyRequested()) out.push_back(g);
    for (const auto& child : node.children()) CollectNode(*child, turnRoot, out);
}

// Groups above a nested canvas still apply to it.
float AlphaAbove(const Node& node) { return node.parent() ? CanvasGroup::EffectiveAlpha(*node.parent()) : 1.0f; }
} // namespace

void UiDrawPass::DrawCanvases(Renderer& renderer) {
    for (Canvas* canvas : Canvas::CanvasesInDrawOrder()) {
        const Node& root = canvas->node();
        // Masks above a nested canvas still clip it.
        int pushed = 0;
        for (const Node* n = root.parent(); n; n = n->parent())
            if (auto* m = n->GetComponent<RectMask2D>(); m && m->enabled()) {
                renderer.PushClip(m->ClipRect());
                ++pushed;
            }
        DrawNode(renderer, root, root, AlphaAbove(root));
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
