/*
 * Every LateUpdate decides whether the map is wanted, switches map and outline to match, and
 * stretches the mark over the share of the board that the viewport covers. Shares are derived
 * afresh from the transforms, so no pan or zoom state is stored here. A click runs the other way:
 * map point to share, share to world point, then a shift of the board node.
 */
#include "handling/BoardMiniMap.h"

#include <algorithm>
#include <cmath>

#include "board/JigsawPuzzleControl.h"
#include "handling/ScrollViewZoom.h"
#include "platform/core/Node.h"
#include "platform/ui/ScrollRect.h"

namespace pellamo {

using platform::Vector2;
using platform::Vector3;

bool BoardMiniMap::WantsShown() const {
    if (!board || !zoom || !viewport) return false;
    if (std::min(board->columnCount(), board->rowCount()) < kMinSide) return false;
    // The 2% margin keeps the map hidden when the zoom is only a rounding error above the minimum;
    // with minZoom 0.5 it shows above 0.51.
    return zoom->CurrentZoom() > zoom->minZoom * 1.02f;
}

bool BoardMiniMap::Shown() const {
    return map && map->activeSelf();
}

platform::Rect BoardMiniMap::VisiblePart() const {
    if (!board || !viewport) return {0, 0, 1, 1};
    const platform::Node& content = board->node();
    const platform::Rect rect = content.rect();
    // An empty board rectangle would divide by zero below, so the whole board counts as in view.
    if (rect.width <= 0.0f || rect.height <= 0.0f) return {0, 0, 1, 1};
    const auto corners = viewport->GetWorldCorners();
    const Vector3 low = content.InverseTransformPoint(corners[0]);
    const Vector3 high = content.InverseTransformPoint(corners[2]);
    // Taking min and max keeps the shares ordered even if the transform flips an axis. With rect.x
    // -500 and width 1000, local edges -250 and 700 give u0 0.25 and u1 1 (1.2 clamped).
    const float u0 = std::clamp((std::min(low.x, high.x) - rect.x) / rect.width, 0.0f, 1.0f);
    const float u1 = std::clamp((std::max(low.x, high.x) - rect.x) / rect.width, 0.0f, 1.0f);
    const float v0 = std::clamp((std::min(low.y, high.y) - rect.y) / rect.height, 0.0f, 1.0f);
    const float v1 = std::clamp((std::max(low.y, high.y) - rect.y) / rect.height, 0.0f, 1.0f);
    return {u0, v0, u1 - u0, v1 - v0};
}

void BoardMiniMap::LateUpdate() {
    const bool shown = WantsShown();
    if (map && map->activeSelf() != shown) map->SetActive(shown);
    if (outline && outline->activeSelf() != shown) outline->SetActive(shown);
    if (!shown || !visibleMark) return;
    const platform::Rect part = VisiblePart();
    visibleMark->SetAnchorMin(part.min());
    visibleMark->SetAnchorMax(part.max());
    // With zero offsets the mark's edges lie exactly on its anchors, so it fits a map of any size.
    visibleMark->SetOffsetMin({0, 0});
    visibleMark->SetOffsetMax({0, 0});
}

void BoardMiniMap::MoveViewTo(Vector2 share) {
    if (!board || !viewport) return;
    platform::Node& content = board->node();
    const platform::Rect rect = content.rect();
    const Vector2 local{rect.x + std::clamp(share.x, 0.0f, 1.0f) * rect.width,
                        rect.y + std::clamp(share.y, 0.0f, 1.0f) * rect.height};
    const Vector3 target = content.TransformPoint({local.x, local.y, 0.0f});
    const auto corners = viewport->GetWorldCorners();
    const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    const Vector3 position = content.position();
    // The target moves with the board, so shifting by middle minus target centres it: target x 300
    // and middle x 100 move the board by -200. Depth is kept.
    content.SetPosition({position.x + middle.x - target.x, position.y + middle.y - target.y, position.z});
    // The scroll view keeps the board within its edges from here, as after a pan.
    if (zoom && zoom->scrollRect) zoom->scrollRect->StopMovement();
}

void BoardMiniMap::OnPointerClick(platform::PointerEventData& e) {
    if (!Shown()) return;
    const platform::Rect rect = map->rect();
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    // The event position is taken as a world point at depth 0; MoveViewTo clamps shares that fall
    // outside 0..1.
    const Vector3 local = map->InverseTransformPoint({e.position.x, e.position.y, 0.0f});
    MoveViewTo({(local.x - rect.x) / rect.width, (local.y - rect.y) / rect.height});
}

void BoardMiniMap::DescribeState(nlohmann::ordered_json& node) const {
    const platform::Rect part = VisiblePart();
    auto round = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    node["map"] = {{"shown", Shown()},
                   {"visible", {round(part.x), round(part.y), round(part.xMax()), round(part.yMax())}}};
}

} // namespace pellamo
