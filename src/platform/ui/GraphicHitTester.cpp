#include "platform/ui/GraphicHitTester.h"

#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HitTestFilter.h"
#include "platform/ui/UiDrawPass.h"

namespace platform {
namespace {

// The canvas whose draw turn the graphic belongs to.
Canvas* TurnCanvas(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>(); c && c->enabled() && c->drawsSeparately()) return c;
    return nullptr;
}

void ApplyFilter(Vector2 point, std::vector<RaycastResult>& segment, std::vector<RaycastResult>& out) {
    if (segment.empty()) return;
    Canvas* canvas = segment.front().canvas.Get();
    auto* filter = canvas ? canvas->node().GetComponentInParent<HitTestFilter>() : nullptr;
    if (filter && filter->isActiveAndEnabled()) filter->FilterHits(point, segment);
    out.insert(out.end(), segment.begin(), segment.end());
    segment.clear();
}

} // namespace

void GraphicHitTester::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) {
    out.clear();
    const std::vector<Graphic*> graphics = UiDrawPass::GraphicsInDrawOrder();
    std::vector<RaycastResult> segment;
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        // The cheap shape test first; the group and mask walks only for graphics under the point.
        if (!g->raycastTarget || !g->Raycast(point) || !g->IsRaycastHit(point)) continue;
        Canvas* canvas = TurnCanvas(g->node());
        if (!segment.empty() && segment.front().canvas.Get() != canvas) ApplyFilter(point, segment, out);
        segment.push_back({g, &g->node(), canvas, point});
    }
    ApplyFilter(point, segment, out);
}

Node* GraphicHitTester::FrontmostHit(Vector2 point) {
    std::vector<RaycastResult> hits;
    RaycastAll(point, hits);
    return hits.empty() ? nullptr : hits.front().node.Get();
}

} // namespace platform
