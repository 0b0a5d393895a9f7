/*
 * Turns a cell size and the thickness of the dock area into a number of dock controls and a scale
 * for docked pieces, builds the controls under the area and deals docks out to them.
 * InitDockControls drives the set-up, and each of its steps reads fields the step before has
 * written. CreateDock and AddDock share one cyclic index, while CreateDock_MinSiblings compares
 * child counts and leaves that index alone. The count and scale formulas are kept apart from the
 * stored state, so DockedPuzzlePartSide can run them before the controls exist.
 */
#include "handling/JigsawDockManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "handling/PuzzlePartDock.h"
#include "handling/PuzzlePartDockControl.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ProcessLocal.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace pellamo {

using platform::Vector2;

namespace {

platform::Ref<JigsawDockManager>& SharedInstance() {
    static platform::ProcessLocal<platform::Ref<JigsawDockManager>> shared;
    return *shared;
}

// A tray without a scroll view: its content fills it and lines the docks up from the start edge
// (the play scene gives the real template, with a scroll view).
PuzzlePartDockControl& MakeBareDockControl(platform::Node& parent, DockOrientation orientation) {
    platform::Node& control = parent.AddChild("DockControl");
    PuzzlePartDockControl& dc = control.AddComponent<PuzzlePartDockControl>();
    platform::Node& content = control.AddChild("Content");
    // Corner-to-corner anchors with a zero size delta make the content follow the control's size.
    content.SetAnchorMin({0.0f, 0.0f});
    content.SetAnchorMax({1.0f, 1.0f});
    content.SetSizeDelta({0.0f, 0.0f});
    platform::HorizontalOrVerticalLayoutGroup* layout = nullptr;
    if (orientation == DockOrientation::Horizontal) {
        layout = &content.AddComponent<platform::HorizontalLayoutGroup>();
        layout->childAlignment = platform::TextAnchor::MiddleLeft;
    } else {
        layout = &content.AddComponent<platform::VerticalLayoutGroup>();
        layout->childAlignment = platform::TextAnchor::UpperCenter;
    }
    // Spare room is not shared out between the docks, so they stay packed at the start edge.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    dc.dockRootObj = &content;
    return dc;
}

} // namespace

JigsawDockManager* JigsawDockManager::instance() {
    return SharedInstance().Get();
}

void JigsawDockManager::Awake() {
    SharedInstance() = this;
}

void JigsawDockManager::OnDestroy() {
    // The check matters when a second manager has already taken the slot in Awake: destroying the
    // older one must not clear the newer.
    if (SharedInstance() == this) SharedInstance().Reset();
}

platform::Node& JigsawDockManager::Area() const {
    return dockControlRootObj ? *dockControlRootObj : node();
}

float JigsawDockManager::Thickness() const {
    const platform::Rect r = Area().rect();
    return dockOrientation == DockOrientation::Horizontal ? r.height : r.width;
}

void JigsawDockManager::ClearDockControls() {
    platform::Log::Info("JigsawDockManager: ClearDockControls()");
    dockControls.reset();
    dockControlIndex = 0;
    // The controls are gathered before the first is destroyed, so the walk does not depend on what
    // Destroy does to the child list. Only direct children with the component go; other children
    // of the area stay.
    std::vector<PuzzlePartDockControl*> found;
    for (const auto& child : Area().children())
        if (auto* control = child->GetComponent<PuzzlePartDockControl>()) found.push_back(control);
    for (PuzzlePartDockControl* control : found) platform::Node::Destroy(&control->node());
}

void JigsawDockManager::InitDockControls(Vector2 puzzlePartSize) {
    ClearDockControls();
    // A non-square size is only logged: x alone is used from here on.
    if (puzzlePartSize.x != puzzlePartSize.y)
        platform::Log::Error("mPuzzlePartSize.x != mPuzzlePartSize.y (" + std::to_string(puzzlePartSize.x) +
                             " != " + std::to_string(puzzlePartSize.y) + ")");
    // With the default bounds a cell of 150 gives docks of 200, and one of 500 gives 400.
    const float s = platform::Clamp(puzzlePartSize.x, minPuzzlePartSize, maxPuzzlePartSize);
    dockSize = {s, s};
    // The order is fixed: the count reads dockSize, the scale reads dockSize and the count, and
    // MakeDockControl copies size and scale into each control.
    dockControlCount = CalcDockCount();
    SetDockScale();
    platform::Log::Info("JigsawDockManager: InitDockControls..");
    dockControls.emplace();
    for (int i = 0; i < dockControlCount; ++i) dockControls->emplace_back(&MakeDockControl(i));
}

PuzzlePartDockControl& JigsawDockManager::MakeDockControl(int index) {
    PuzzlePartDockControl& control =
        dockControlTemplate ? dockControlTemplate(Area()) : MakeBareDockControl(Area(), dockOrientation);
    control.node().SetParent(&Area(), false);
    control.node().SetName("DockControl " + std::to_string(index));
    control.node().SetLocalScale({1.0f, 1.0f, 1.0f});
    control.orientation = dockOrientation;
    control.dockScale = puzzlePartScaleInsideDock;
    control.dockSize = dockSize;
    control.ClearDocks();
    if (arrangeDockControls) PlaceDockControl(control.node(), index);
    KeepTabsInsideTheMask(control);
    return control;
}

// A piece's tabs reach past its dock by a third of a cell on each side; the tray's first and
// last docks keep that much room (and a little more) from the mask edge.
void JigsawDockManager::KeepTabsInsideTheMask(PuzzlePartDockControl& control) const {
    if (!control.dockRootObj) return;
    auto* layout = control.dockRootObj->GetComponent<platform::HorizontalOrVerticalLayoutGroup>();
    if (!layout) return;
    const float along = dockOrientation == DockOrientation::Horizontal ? dockSize.x : dockSize.y;
    // PuzzleScaleK − 1 is how much larger than its cell a piece is drawn, as a share of the cell;
    // half of that lies on each side.
    const float overhang = along * puzzlePartScaleInsideDock * (JigsawPuzzlePart::PuzzleScaleK - 1.0f) * 0.5f;
    const float room = std::max(10.0f, overhang + 10.0f);
    if (dockOrientation == DockOrientation::Horizontal) {
        // Taking the larger value keeps a wider padding already set in the template, and repeated
        // calls do not add up.
        layout->padding.left = std::max(layout->padding.left, room);
        layout->padding.right = std::max(layout->padding.right, room);
    } else {
        layout->padding.top = std::max(layout->padding.top, room);
        layout->padding.bottom = std::max(layout->padding.bottom, room);
    }
    layout->SetDirty();
}

// Equal bands across the dock area: rows from the top for Horizontal, columns from the left for
// Vertical.
void JigsawDockManager::PlaceDockControl(platform::Node& control, int index) const {
    // Needs dockControlCount set beforehand. Anchor y counts from the bottom, hence the 1 − …: of
    // two rows, index 0 spans 0.5 to 1 and index 1 spans 0 to 0.5.
    const float n = static_cast<float>(dockControlCount);
    const float i = static_cast<float>(index);
    if (dockOrientation == DockOrientation::Horizontal) {
        control.SetAnchorMin({0.0f, 1.0f - (i + 1.0f) / n});
        control.SetAnchorMax({1.0f, 1.0f - i / n});
    } else {
        control.SetAnchorMin({i / n, 0.0f});
        control.SetAnchorMax({(i + 1.0f) / n, 1.0f});
    }
    control.SetPivot({0.5f, 0.5f});
    control.SetSizeDelta({0.0f, 0.0f});
    control.SetAnchoredPosition3D({0.0f, 0.0f, 0.0f});
}

int JigsawDockManager::DockCountFor(float size) const {
    const float s = platform::Clamp(size, minPuzzlePartSize, maxPuzzlePartSize);
    const double ratio = static_cast<double>(Thickness()) / s;
    // Catches a division by a zero size, possible when the lower bound is set to 0, before the
    // ratio is rounded to an integer.
    if (!std::isfinite(ratio)) return 1;
    // Halves go to the even number: thickness 500 with size 200 is 2.5 and gives 2, while 700 is
    // 3.5 and gives 4. A zero thickness still gives 1.
    return platform::Clamp(platform::RoundToEven(ratio), 1, 5);
}

float JigsawDockManager::DockScaleFor(float size, int count) const {
    // Thickness 500, size 200 and two controls give 500 / 200 / 2 × 0.65 = 0.8125.
    const float k = Thickness() / size / static_cast<float>(count) * dockScaleK;
    return std::isfinite(k) ? platform::Clamp(k, 0.2f, 1.4f) : 0.2f;
}

int JigsawDockManager::CalcDockCount() const {
    return DockCountFor(dockSize.x);
}

void JigsawDockManager::SetDockScale() {
    const float size = dockOrientation == DockOrientation::Horizontal ? dockSize.y : dockSize.x;
    puzzlePartScaleInsideDock = DockScaleFor(size, dockControlCount);
}

float JigsawDockManager::DockedPuzzlePartSide(Vector2 puzzlePartSize) const {
    const float size = platform::Clamp(puzzlePartSize.x, minPuzzlePartSize, maxPuzzlePartSize);
    // Same steps as InitDockControls, without storing anything: cell 150 in thickness 500 becomes
    // size 200, count 2, scale 0.8125, so the side is 162.5.
    return size * DockScaleFor(size, DockCountFor(size));
}

PuzzlePartDock* JigsawDockManager::CreateDock(JigsawPuzzlePart& piece) {
    if (!dockControls || dockControls->empty()) return nullptr;
    int index = dockControlIndex;
    // The stored index may stand one past the end; it wraps here on the next call. Three controls
    // are served 0, 1, 2, 0.
    if (index >= static_cast<int>(dockControls->size()) || index < 0) index = 0;
    dockControlIndex = index + 1;
    PuzzlePartDockControl* control = (*dockControls)[static_cast<size_t>(index)].Get();
    // Null also when the control whose turn it is no longer exists; the turn is used up all the
    // same.
    return control ? &control->CreateDock(piece) : nullptr;
}

PuzzlePartDock* JigsawDockManager::CreateDock_MinSiblings(JigsawPuzzlePart& piece) {
    PuzzlePartDockControl* best = nullptr;
    if (dockControls)
        for (auto& control : *dockControls)
            if (control && (!best || control->Content().childCount() < best->Content().childCount()))
                best = control.Get();
    return best ? &best->CreateDock(piece) : nullptr;
}

void JigsawDockManager::AddDock(PuzzlePartDock& dock) {
    // Without controls the dock is left as it is, with no message.
    if (!dockControls || dockControls->empty()) return;
    int index = dockControlIndex;
    if (index >= static_cast<int>(dockControls->size()) || index < 0) index = 0;
    dockControlIndex = index + 1;
    if (PuzzlePartDockControl* control = (*dockControls)[static_cast<size_t>(index)].Get()) control->AddDock(dock);
}

float JigsawDockManager::GetPuzzlePartScaleInDock(const JigsawPuzzlePart& piece) const {
    const float width = piece.rt().rect().width;
    // The first factor brings the piece's own width to the dock size, the second applies the dock
    // scale: width 100, dock size 200 and scale 0.8125 give 1.625. A zero width gives 1 instead of
    // a division by zero.
    return width > 0.0f ? dockSize.x / width * puzzlePartScaleInsideDock : 1.0f;
}

float JigsawDockManager::GetPuzzlePartScaleInDock() const {
    // An unset board counts as zero width, so the answer is then 1.
    const float width = puzzleControl ? puzzleControl->GetPuzzlePartSize().x : 0.0f;
    return width > 0.0f ? dockSize.x / width * puzzlePartScaleInsideDock : 1.0f;
}

} // namespace pellamo
