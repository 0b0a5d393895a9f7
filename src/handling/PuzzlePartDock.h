#pragma once
// PuzzlePartDock: the place of one waiting piece inside a dock control. Its size follows its
// piece: full while the piece sits in it or is within 0.3 of the dock's thickness c, shrinking
// linearly as the piece is pulled away, and collapsed (share 0) from 0.8 c on, so the dock
// control's layout closes the gap. A dock is never reused: RemoveDock collapses it in 0.2 s and
// destroys it; a piece that comes back gets a new dock.

#include "board/JigsawPuzzlePart.h"
#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace pellamo {

class PuzzlePartDockControl;

class PuzzlePartDock : public platform::Component, public platform::IDropHandler {
public:
    /// Share of the dock's full size used for the dock rectangle.
    static constexpr float dockScaleK = 0.9f;
    /// Extra size for a side with a positive connector (lock above 0.5).
    static constexpr float SizeAdjustmentK1 = 0.35f;
    /// Extra size for any other side.
    static constexpr float SizeAdjustmentK2 = 0.25f;
    /// The collapse of RemoveDock takes this long (seconds, scaled time).
    static constexpr float kCollapseTime = 0.2f;

    /// The dock control that holds this dock (set by PuzzlePartDockControl::AddDock).
    platform::Ref<PuzzlePartDockControl> dockControl;
    /// Its piece (kept after RemoveDock, which clears only the piece's side).
    platform::Ref<JigsawPuzzlePart> puzzlePart;
    /// The root UI surface distances are measured in (taken when the dock is created).
    platform::Ref<platform::Node> canvas;
    /// Set when a dock flight has delivered the piece.
    bool isDockInitialized = false;

    /// Same as isDockInitialized.
    bool IsDockInitialized() const { return isDockInitialized; }
    /// The dock control's dock scale (1 without a dock control).
    float DockScale() const;

    /// Resizes the dock for its piece's distance and answers the share left (1 full, 0
    /// collapsed); a dock without a piece is unchanged and answers 1. With `rescalePiece` a
    /// docked piece re-animates to its dock scale.
    float UpdateDockSize(bool rescalePiece);
    /// Detaches the dock from its piece at once, then collapses it over 0.2 s and destroys it.
    void RemoveDock();
    /// True while RemoveDock's collapse runs (the dock is going away).
    bool IsRemoving() const { return removing_; }
    /// Where the piece sits in the dock, in the dock's own coordinates (shifted away from the
    /// side with the larger connector room).
    platform::Vector2 GetAdjustedAnchoredPos() const;
    /// GetAdjustedAnchoredPos in world space.
    platform::Vector2 GetWorldPos() const;
    /// GetAdjustedAnchoredPos in surface space (the canvas's local space).
    platform::Vector2 GetSurfacePos() const;
    /// True when the world point lies inside this dock's dock control rectangle.
    bool IsInsideDockControl(platform::Vector2 worldPos) const;
    /// Hands "OnBeginDrag", "OnDrag" or "OnEndDrag" to the dock control's scroll view.
    void PassDragMessage(const char* message, platform::PointerEventData& e);
    /// 1 + the extras of the left and right sides.
    float AdjustDockWidthK() const;
    /// 1 + the extras of the top and bottom sides.
    float AdjustDockHeightK() const;
    /// The scale of the piece inside this dock (1 without piece or dock control).
    float GetPuzzlePartScaleInDock() const;

    /// A piece dropped on this dock gets a new dock just before or after it (below the centre:
    /// after); only loose pieces (Dragging) without a dock in this dock control qualify.
    void OnDrop(platform::PointerEventData& e) override;

    /// Extra size for one side with lock value `v`.
    static float SizeExtra(float v) { return v > 0.5f ? SizeAdjustmentK1 : SizeAdjustmentK2; }

private:
    platform::Sequence CollapseSequence();
    void RescueChildPieces();
    bool removing_ = false;
};

} // namespace pellamo
