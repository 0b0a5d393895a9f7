#pragma once
// JigsawDockManager: one per play scene. It owns the dock area beside the board, decides how many
// dock controls (1…5) fit across it for the current cell size and at which scale docked pieces
// are drawn, creates the dock controls, hands out new docks (cyclically, or to the emptiest
// control) and rebuilds the dock controls, keeping every dock and piece, when the area's size
// changes the count.

#include <functional>
#include <optional>
#include <vector>

#include "handling/DockOrientation.h"
#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace pellamo {

class JigsawPuzzleControl;
class JigsawPuzzlePart;
class PuzzlePartDock;
class PuzzlePartDockControl;

class JigsawDockManager : public platform::Component {
public:
    /// Builds one dock control node under `parent` (the dock control template); when empty a bare
    /// dock control (no scroll view; a content row or column that lines the docks up) is made.
    using DockControlTemplate = std::function<PuzzlePartDockControl&(platform::Node& parent)>;

    /// Share of a dock control's thickness used by a docked piece.
    static constexpr float dockScaleK = 0.65f;

    /// The manager that started last (set in Awake), or null.
    static JigsawDockManager* instance();

    // ----- scene data -----
    /// The dock area: dock controls are created as its children; the own element if unset.
    platform::Ref<platform::Node> dockControlRootObj;
    /// Makes dock control nodes.
    DockControlTemplate dockControlTemplate;
    /// The board.
    platform::Ref<JigsawPuzzleControl> puzzleControl;
    /// How dock controls are arranged.
    DockOrientation dockOrientation = DockOrientation::Horizontal;
    /// Bounds of the dock size.
    float minPuzzlePartSize = 200.0f;
    float maxPuzzlePartSize = 400.0f;
    /// When true the manager places each new dock control in an equal band of the dock area
    /// (rows top to bottom, or columns left to right); turn off when the area lays them out.
    bool arrangeDockControls = true;

    // ----- state -----
    /// The current dock controls; none before InitDockControls and after ClearDockControls.
    std::optional<std::vector<platform::Ref<PuzzlePartDockControl>>> dockControls;
    /// Dock size before scaling; both components equal.
    platform::Vector2 dockSize{0.0f, 0.0f};
    /// The scale of docked pieces.
    float puzzlePartScaleInsideDock = 0.0f;
    /// Next dock control of the cyclic order.
    int dockControlIndex = 0;
    /// Number of dock controls.
    int dockControlCount = 0;
    /// Tooling switch: when set, the next frame clears it and runs UpdateDocks.
    bool updateDocks = false;
    /// A rebuild of the dock controls is running.
    bool isBusy = false;

    /// The dock area's size across the dock controls (height for Horizontal, width for Vertical).
    float Thickness() const;
    /// Deletes all dock controls, sets dock size, count and scale for `puzzlePartSize` (the cell
    /// size) and creates new empty dock controls.
    void InitDockControls(platform::Vector2 puzzlePartSize);
    /// Logs, forgets the array, resets the cyclic index and destroys every dock control under the
    /// dock area (with docks and pieces inside).
    void ClearDockControls();
    /// A new dock for `piece` in the next dock control of the cyclic order; null without controls.
    PuzzlePartDock* CreateDock(JigsawPuzzlePart& piece);
    /// A new dock for `piece` in the dock control with the fewest docks (first on a tie); null
    /// without controls.
    PuzzlePartDock* CreateDock_MinSiblings(JigsawPuzzlePart& piece);
    /// Puts an existing dock into the next dock control of the cyclic order.
    void AddDock(PuzzlePartDock& dock);
    /// After a size change: recomputes count and scale one frame later, rebuilding when the count
    /// changed. Ignored while inactive, rebuilding, or without dock controls.
    void UpdateDocks();
    /// Pushes the dock scale into every dock control and resizes their docks.
    void UpdateDockScale();
    /// The count for the current dock size and thickness: round-half-even(thickness / size), 1…5.
    int CalcDockCount() const;
    /// Recomputes puzzlePartScaleInsideDock: thickness / size / count × 0.65, within [0.2, 1.4].
    void SetDockScale();
    /// The scale `piece` has inside a dock.
    float GetPuzzlePartScaleInDock(const JigsawPuzzlePart& piece) const;
    /// The scale a piece of the current cell size has inside a dock (for the zoom limit).
    float GetPuzzlePartScaleInDock() const;
    /// The side, in the dock area's units, a piece of `puzzlePartSize` has in a dock once the
    /// dock controls are made for that size (the board sizes its piece images by it before).
    float DockedPuzzlePartSide(platform::Vector2 puzzlePartSize) const;

    /// Engine hook: the element changed size, so the dock controls refresh.
    void OnRectTransformDimensionsChange() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Node& Area() const;
    int DockCountFor(float size) const;
    float DockScaleFor(float size, int count) const;
    PuzzlePartDockControl& MakeDockControl(int index);
    void KeepTabsInsideTheMask(PuzzlePartDockControl& control) const;
    void PlaceDockControl(platform::Node& control, int index) const;
    platform::Sequence UpdateDocksSequence();
    platform::Sequence RebuildSequence();
};

} // namespace pellamo
