/*
 * Hits are filtered in place: each hit node's first live ICanDrag component is asked about that
 * hit's own screen position, and a refusal erases the hit.
 */
#include "handling/CanDragHitTestFilter.h"

#include "platform/core/Node.h"
#include "platform/ui/PointerEvents.h"

namespace pellamo {
namespace {

platform::ICanDrag* CanDragOf(platform::Node& node) {
    for (const auto& c : node.components())
        if (auto* test = dynamic_cast<platform::ICanDrag*>(c.get()); test && !c->destroyRequested()) return test;
    return nullptr;
}

} // namespace

void CanDragHitTestFilter::FilterHits(platform::Vector2 point, std::vector<platform::RaycastResult>& hits) {
    (void)point;
    if (!DoCanDragTest) return;
    // Going backwards, an erase shifts only entries already checked, so none is skipped.
    for (std::size_t i = hits.size(); i-- > 0;) {
        platform::Node* node = hits[i].node.Get();
        platform::ICanDrag* test = node ? CanDragOf(*node) : nullptr;
        if (test && !test->CanDrag(hits[i].screenPosition)) hits.erase(hits.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace pellamo
