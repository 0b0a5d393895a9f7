#pragma once
// PuzzlePartDockControl: one scrolling tray of docks. Its element carries the scroll view (the
// scene's ScrollRect); `dockRootObj` is the scroll content, whose layout group lines the docks up
// in sibling order (a row for Horizontal, a column for Vertical) at their current sizes, so a
// shrinking dock's gap closes by itself. A dock control owns its docks.

#include <functional>
#include <vector>

#include "handling/DockOrientation.h"
#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace pellamo {

class JigsawPuzzlePart;
class PuzzlePartDock;

class PuzzlePartDockControl : public platform::Component, public platform::IDropHandler {
public:
    /// Builds one dock node under `parent` (the dock template); when empty a bare dock is made.
    using DockTemplate = std::function<PuzzlePartDock&(platform::Node& parent)>;

    // ----- scene data and values copied from the dock manager -----
    /// The scroll content; its children are the docks, in order. The own element if unset.
    platform::Ref<platform::Node> dockRootObj;
    /// Makes dock nodes.
    DockTemplate dockTemplate;
    /// The scale of docked pieces (the manager's puzzlePartScaleInsideDock).
    float dockScale = 1.0f;
    /// Row (Horizontal) or column (Vertical).
    DockOrientation orientation = DockOrientation::Horizontal;
    /// Dock size before scaling; both components equal.
    platform::Vector2 dockSize{200.0f, 200.0f};
    /// Tooling switch: when set, the next frame clears it and resizes every dock.
    bool updateDockSizes = false;

    /// The element that receives the drag messages of the pieces (the scroll view's element):
    /// this dock control's own element once it has a drag handler other than this component.
    platform::Node* ScrollViewElement() const;
    /// The content element that holds the docks.
    platform::Node& Content() const;
    /// Number of docks in the content (collapsing ones included until destroyed).
    int DockCount() const;

    /// Makes a new dock for `piece` at the end of the content, sized for it, and answers it.
    PuzzlePartDock& CreateDock(JigsawPuzzlePart& piece);
    /// Makes `dock` the last child of the content (scale 1) and points dock and piece at each other.
    void AddDock(PuzzlePartDock& dock);
    /// Resizes every dock (docked pieces rescale too).
    void UpdateDockScaleSizes();
    /// Appends this control's docks, in sibling order, to `list`.
    void AddDocksToList(std::vector<platform::Ref<PuzzlePartDock>>& list) const;
    /// Destroys every dock of the content (with anything inside).
    void ClearDocks();
    /// Delivers "OnBeginDrag", "OnDrag" or "OnEndDrag" to the scroll view's drag handlers.
    void PassDragMessage(const char* message, platform::PointerEventData& e);

    /// A piece dropped on the empty part of the tray gets a new dock at its end.
    void OnDrop(platform::PointerEventData& e) override;

protected:
    void Start() override;
    void Update() override;
};

} // namespace pellamo
