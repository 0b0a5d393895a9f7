/*
 * Keeps one tray's docks: makes them, lists them, resizes them and destroys them, and hands drag
 * events on to the scroll view on the same element. CreateDock builds the node, gives it its piece
 * and measuring surface, lets AddDock link both sides, and sizes it last. No separate list is
 * stored, so each operation looks through the content's children and sibling order is the dock
 * order. OnDrop is the pointer's way in, while Update serves the resize switch.
 */
#include "handling/PuzzlePartDockControl.h"

#include <cstring>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "handling/BoardSurface.h"
#include "handling/JigsawDockManager.h"
#include "handling/PuzzlePartDock.h"
#include "platform/core/Log.h"
#include "platform/ui/ClipCulling.h"

namespace pellamo {

namespace {

PuzzlePartDock& MakeBareDock(platform::Node& parent) {
    return parent.AddChild("Dock").AddComponent<PuzzlePartDock>();
}

// The drag handlers of the scroll view: components of the control's element other than the
// control itself (the drop handler) that take drag events.
template <typename Handler>
void Deliver(const platform::Node& element, const PuzzlePartDockControl& self,
             void (Handler::*fn)(platform::PointerEventData&), platform::PointerEventData& e) {
    for (const auto& c : element.components()) {
        // A component marked for destruction can still be in the list, so it is passed over here.
        if (c.get() == &self || c->destroyRequested()) continue;
        if (auto* handler = c->As<Handler>()) (handler->*fn)(e);
    }
}

} // namespace

platform::Node& PuzzlePartDockControl::Content() const {
    return dockRootObj ? *dockRootObj : node();
}

platform::Node* PuzzlePartDockControl::ScrollViewElement() const {
    // Only IDragHandler counts: if the other components take just begin or end events, the answer
    // is null and PassDragMessage delivers nothing.
    for (const auto& c : node().components())
        if (c.get() != this && c->As<platform::IDragHandler>()) return &node();
    return nullptr;
}

int PuzzlePartDockControl::DockCount() const {
    int count = 0;
    for (const auto& child : Content().children())
        if (child->GetComponent<PuzzlePartDock>()) ++count;
    return count;
}

void PuzzlePartDockControl::Start() {
    const platform::Vector3 p = node().anchoredPosition3D();
    node().SetAnchoredPosition3D({p.x, p.y, 0.0f});
}

void PuzzlePartDockControl::Update() {
    if (!updateDockSizes) return;
    // Cleared before resizing, so a request made during the resize is kept for the next frame.
    updateDockSizes = false;
    UpdateDockScaleSizes();
}

PuzzlePartDock& PuzzlePartDockControl::CreateDock(JigsawPuzzlePart& piece) {
    PuzzlePartDock& dock = dockTemplate ? dockTemplate(Content()) : MakeBareDock(Content());
    dock.node().SetName("Dock " + piece.PuzzlePartName());
    // A dock scrolled out of the tray's window is not walked when drawing; its piece (scaled to
    // the dock, tabs and shadow included) stays well within one dock size of it.
    if (!dock.node().GetComponent<platform::ClipCulling>()) dock.node().AddComponent<platform::ClipCulling>();
    // Must be set before AddDock, which links the piece back only if the dock has one, and before
    // UpdateDockSize, which changes nothing without a piece.
    dock.puzzlePart = &piece;
    const JigsawDockManager* manager = JigsawDockManager::instance();
    dock.canvas = &BoardSurface(manager ? manager->puzzleControl.Get() : piece.puzzleControl.Get(), node());
    AddDock(dock);
    dock.UpdateDockSize(true);
    return dock;
}

void PuzzlePartDockControl::AddDock(PuzzlePartDock& dock) {
    dock.node().SetParent(&Content(), false);
    dock.node().SetAsLastSibling();
    dock.node().SetLocalScale({1.0f, 1.0f, 1.0f});
    dock.dockControl = this;
    // Overwrites the piece's link without collapsing an earlier dock, so callers remove that one
    // first, as OnDrop does.
    if (dock.puzzlePart) dock.puzzlePart->dock = &dock;
}

void PuzzlePartDockControl::UpdateDockScaleSizes() {
    // The docks are gathered as Refs before resizing, so one that disappears meanwhile is skipped.
    std::vector<platform::Ref<PuzzlePartDock>> docks;
    AddDocksToList(docks);
    for (auto& dock : docks)
        if (dock) dock->UpdateDockSize(true);
}

void PuzzlePartDockControl::AddDocksToList(std::vector<platform::Ref<PuzzlePartDock>>& list) const {
    for (const auto& child : Content().children())
        if (PuzzlePartDock* dock = child->GetComponent<PuzzlePartDock>()) list.emplace_back(dock);
}

void PuzzlePartDockControl::ClearDocks() {
    // Collected first so that the child list is not being walked while its nodes are destroyed.
    std::vector<platform::Ref<PuzzlePartDock>> docks;
    AddDocksToList(docks);
    for (auto& dock : docks) platform::Node::Destroy(&dock->node());
}

void PuzzlePartDockControl::PassDragMessage(const char* message, platform::PointerEventData& e) {
    platform::Node* element = ScrollViewElement();
    if (!element) return;
    if (std::strcmp(message, "OnBeginDrag") == 0)
        Deliver<platform::IBeginDragHandler>(*element, *this, &platform::IBeginDragHandler::OnBeginDrag, e);
    else if (std::strcmp(message, "OnDrag") == 0)
        Deliver<platform::IDragHandler>(*element, *this, &platform::IDragHandler::OnDrag, e);
    else if (std::strcmp(message, "OnEndDrag") == 0)
        Deliver<platform::IEndDragHandler>(*element, *this, &platform::IEndDragHandler::OnEndDrag, e);
}

void PuzzlePartDockControl::OnDrop(platform::PointerEventData& e) {
    platform::Node* dropped = e.pointerDrag.Get();
    JigsawPuzzlePart* part = dropped ? dropped->GetComponent<JigsawPuzzlePart>() : nullptr;
    // A grouped piece stays with its group: a dock for it would hold a gap nobody fills.
    if (!part || part->puzzleGroup) return;
    // The old dock goes first: after CreateDock, part->dock is the new dock, and this call would
    // collapse that one instead. Both count in DockCount until the collapse ends.
    if (part->dock) part->dock->RemoveDock();
    CreateDock(*part);
    platform::Log::Info("=== DC.OnDrop === " + part->PuzzlePartName());
}

} // namespace pellamo
