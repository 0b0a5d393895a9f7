#pragma once
// BoardMiniMap: on big boards (kMinSide pieces a side and more), while the board is zoomed in,
// an outline round the board's edge and a small map of the whole board in the viewport's corner
// with the part in view marked. A tap on the map moves the view so that point comes to the
// middle (the scroll view's edges still hold). Both hide at the fitted zoom and on smaller
// boards. Its own node stays active so the automation dump always carries `map`.

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "shell/IDescribeState.h"

namespace pellamo {

class JigsawPuzzleControl;
class ScrollViewZoom;

class BoardMiniMap : public platform::Component, public platform::IPointerClickHandler, public IDescribeState {
public:
    /// Boards with at least this many pieces a side get the map.
    static constexpr int kMinSide = 20;

    // ----- scene data -----
    platform::Ref<JigsawPuzzleControl> board;
    platform::Ref<ScrollViewZoom> zoom;
    /// The board's viewport (what is in view).
    platform::Ref<platform::Node> viewport;
    /// The map itself, shown and hidden; its rectangle stands for the whole board.
    platform::Ref<platform::Node> map;
    /// The mark of the part in view, a child of `map` placed by its anchors.
    platform::Ref<platform::Node> visibleMark;
    /// The outline round the board, shown with the map.
    platform::Ref<platform::Node> outline;

    /// True while the map shows.
    bool Shown() const;
    /// The part of the board in view, as shares of the board from its bottom-left (0..1).
    platform::Rect VisiblePart() const;
    /// Brings the point at shares `u`, `v` of the board (from its bottom-left) to the view's middle.
    void MoveViewTo(platform::Vector2 share);

    /// A tap on the map moves the view there.
    void OnPointerClick(platform::PointerEventData& e) override;
    /// Adds "map": {"shown", "visible": [u0, v0, u1, v1]}.
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void LateUpdate() override;

private:
    bool WantsShown() const;
};

} // namespace pellamo
