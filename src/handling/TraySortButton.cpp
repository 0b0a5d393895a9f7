/*
 * Sorts the pieces waiting in the trays when the button is clicked, and keeps the button enabled
 * only while at least two wait in a running puzzle. SortSequence gathers the occupied docks,
 * describes each piece by cell, edge and dominant colour, and has TrayOrder rank them. It then
 * shrinks the docks, lets Deal hand them out to the trays again, grows them back and marks the
 * puzzle as changed. The dock list is held across frames, so later steps test its entries again.
 */
#include "handling/TraySortButton.h"

#include <algorithm>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "handling/JigsawDockManager.h"
#include "handling/PellamoButtonControl.h"
#include "handling/PuzzlePartDock.h"
#include "handling/PuzzlePartDockControl.h"
#include "handling/TrayOrder.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/ScrollRect.h"

namespace pellamo {
namespace {

using platform::Ref;
using DockList = std::vector<Ref<PuzzlePartDock>>;

void ScaleAll(const DockList& docks, float s) {
    for (const Ref<PuzzlePartDock>& dock : docks)
        if (dock) dock->node().SetLocalScale({s, s, 1.0f});
}

bool IsEdge(const JigsawPuzzlePart& part) {
    // Positions count from 0: with 4 columns the side pieces have posX 0 or 3.
    return part.posX == 0 || part.posY == 0 || part.posX == part.ColumnCount - 1 || part.posY == part.RowCount - 1;
}

} // namespace

void TraySortButton::InitState() {
    if (puzzleControl) ownBoard_ = puzzleControl;
    buttonControl()->SetIsSelected(false);
    buttonControl()->SetIsEnabled(false);
    if (JigsawPuzzleControl* board = Board()) loaded_ = board->onPuzzleLoaded.Subscribe([this] { OnPuzzleChanged(); });
}

// Greyed out while the pieces drop in, as the other board buttons are, and once fewer than two
// wait.
void TraySortButton::OnPuzzleChanged() {
    const JigsawPuzzleControl* board = Board();
    const bool playing = board && board->IsPuzzleEnabled() && board->IsDropDownCompleted();
    if (buttonControl()) buttonControl()->SetIsEnabled(playing && WaitingDocks().size() >= 2);
}

void TraySortButton::OnClick() {
    // A second run would scale and deal the same docks while the first is still at it.
    if (!buttonControl() || !buttonControl()->IsEnabled() || Sorting()) return;
    sortSequence_ = StartSequence(SortSequence());
}

// Every dock of every tray that holds a piece, tray by tray.
DockList TraySortButton::WaitingDocks() const {
    DockList docks;
    const JigsawPuzzleControl* board = Board();
    const JigsawDockManager* manager = board ? board->dockManager.Get() : nullptr;
    if (!manager || !manager->dockControls) return docks;
    for (const Ref<PuzzlePartDockControl>& control : *manager->dockControls)
        if (control) control->AddDocksToList(docks);
    // Drops docks that are empty or being removed, and those whose piece names another dock as its
    // own. SortSequence dereferences puzzlePart without a check and depends on this.
    std::erase_if(docks, [](const Ref<PuzzlePartDock>& dock) {
        return !dock || dock->IsRemoving() || !dock->puzzlePart || dock->puzzlePart->dock.Get() != dock.Get();
    });
    return docks;
}

const std::vector<PieceColour>& TraySortButton::Colours() {
    const JigsawPuzzleControl* board = Board();
    const platform::Image* picture = board ? board->puzzleHintTexture().get() : nullptr;
    const int columns = board ? board->columnCount() : 0, rows = board ? board->rowCount() : 0;
    // The colours are computed again only when the picture's address or the grid changes. Without
    // a picture the list is empty, and each piece gets a default PieceColour.
    if (picture != coloursPicture_ || columns != coloursColumns_ || rows != coloursRows_) {
        colours_ = picture ? DominantColours(*picture, columns, rows) : std::vector<PieceColour>{};
        coloursPicture_ = picture;
        coloursColumns_ = columns;
        coloursRows_ = rows;
    }
    return colours_;
}

// The docks in `docks`' order, dealt round the trays from the first, each tray from its start.
void TraySortButton::Deal(const DockList& docks) {
    JigsawPuzzleControl* board = Board();
    JigsawDockManager* manager = board ? board->dockManager.Get() : nullptr;
    if (!manager || !manager->dockControls || manager->dockControls->empty()) return;
    std::vector<PuzzlePartDockControl*> controls;
    for (const Ref<PuzzlePartDockControl>& control : *manager->dockControls)
        if (control) controls.push_back(control.Get());
    if (controls.empty()) return;
    std::size_t k = 0;
    for (const Ref<PuzzlePartDock>& dock : docks) {
        if (!dock || dock->IsRemoving()) continue;
        // Five docks over two trays go 0, 1, 0, 1, 0. A skipped dock does not use up a turn.
        controls[k++ % controls.size()]->AddDock(*dock);
    }
    // Keeps the tray whose turn comes next: 5 % 2 = 1 after five docks.
    manager->dockControlIndex = static_cast<int>(k % controls.size());
    for (PuzzlePartDockControl* control : controls) {
        auto* scroll = control->node().GetComponent<platform::ScrollRect>();
        if (!scroll) continue;
        // Leftover momentum would carry the tray away from the start set below, which is 0 for the
        // left end and 1 for the top.
        scroll->StopMovement();
        if (control->orientation == DockOrientation::Horizontal) scroll->SetHorizontalNormalizedPosition(0.0f);
        else scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

platform::Sequence TraySortButton::SortSequence() {
    DockList docks = WaitingDocks();
    // The reference points at the cache, which a later call may refill, so it is used up before
    // the first co_await.
    const std::vector<PieceColour>& colours = Colours();
    std::vector<TrayEntry> entries;
    entries.reserve(docks.size());
    for (const Ref<PuzzlePartDock>& dock : docks) {
        const JigsawPuzzlePart& part = *dock->puzzlePart;
        // The column count turns the position into a row-by-row index: posX 2, posY 1 with 4
        // columns is cell 6.
        const int cell = part.posX + part.posY * part.ColumnCount;
        const bool known = cell >= 0 && static_cast<std::size_t>(cell) < colours.size();
        entries.push_back({cell, IsEdge(part), known ? colours[static_cast<std::size_t>(cell)] : PieceColour{}});
    }
    DockList sorted;
    sorted.reserve(docks.size());
    for (const std::size_t i : TrayOrder(entries)) sorted.push_back(docks[i]);
    platform::Log::Info("TraySortButton: sorting " + std::to_string(sorted.size()) + " waiting pieces");

    // The pieces shrink away in their docks, the docks change places, and the pieces grow back.
    for (float t = 0.0f; t < 1.0f;) {
        ScaleAll(sorted, 1.0f - t);
        co_await platform::NextFrame();
        t += platform::Clamp(platform::Time::deltaTime() / kCloseTime, 0.0f, 1.0f);
    }
    Deal(sorted);
    // The shrink loop ends once t reaches 1 and so never draws scale 0 itself; its last pass still
    // shows a little of the piece.
    ScaleAll(sorted, 0.0f);
    for (float t = 0.0f; t < 1.0f;) {
        co_await platform::NextFrame();
        t += platform::Clamp(platform::Time::deltaTime() / kCloseTime, 0.0f, 1.0f);
        // A long frame can push t past 1, say from 0.9 to 1.2, and the pieces must not overshoot
        // their full size.
        ScaleAll(sorted, std::min(t, 1.0f));
    }
    ScaleAll(sorted, 1.0f);
    // The board is looked up afresh, as several frames have passed since the sort began.
    if (JigsawPuzzleControl* board = Board()) board->MarkPuzzleChanged();
}

} // namespace pellamo
