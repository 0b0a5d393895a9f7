// JigsawDockManager: refreshing the dock controls after the dock area changed size, and the
// rebuild when the number of dock controls changes.

#include <string>

#include "handling/JigsawDockManager.h"
#include "handling/PuzzlePartDock.h"
#include "handling/PuzzlePartDockControl.h"
#include "platform/core/Log.h"
#include "services/Analytics.h"
#include "services/SecondaryAnalytics.h"

namespace pellamo {

// Turns a change in the dock area's size into either a rescale or a full rebuild of the dock
// controls. A size change or the tooling switch requests a refresh, which waits one frame and then
// compares the fitting count with the current one. An equal count only pushes a new scale; a
// different one moves the docks into newly made controls.
void JigsawDockManager::Update() {
    if (!updateDocks) return;
    updateDocks = false;
    UpdateDocks();
}

void JigsawDockManager::OnRectTransformDimensionsChange() {
    UpdateDocks();
}

void JigsawDockManager::UpdateDocks() {
    // The busy flag drops requests that arrive while a rebuild is spread over frames.
    if (!isActiveAndEnabled() || isBusy || !dockControls || dockControls->empty()) return;
    platform::Log::Info("JigsawDockManager: UpdateDocks(), count: " + std::to_string(dockControlCount));
    StartSequence(UpdateDocksSequence());
}

platform::Sequence JigsawDockManager::UpdateDocksSequence() {
    co_await platform::NextFrame(); // layout settles first
    const int newCount = CalcDockCount();
    if (newCount == dockControlCount) {
        SetDockScale();
        UpdateDockScale();
        co_return;
    }
    platform::Log::Info("JigsawDockManager: *** doUpdateDocks() newCount == " + std::to_string(newCount));
    // Checked again because a rebuild may have begun during the awaited frame.
    if (!isBusy) StartSequence(RebuildSequence());
}

platform::Sequence JigsawDockManager::RebuildSequence() {
    isBusy = true;
    std::vector<platform::Ref<PuzzlePartDock>> docks;
    if (dockControls)
        for (auto& control : *dockControls)
            if (control) control->AddDocksToList(docks);
    // Detached docks (roots of the scene for a moment) survive the controls' destruction.
    for (auto& dock : docks) dock->node().SetParent(nullptr, true);
    ClearDockControls();
    co_await platform::NextFrame();
    // Reuses the stored size, since the cell size is unchanged.
    InitDockControls(dockSize);
    // Clearing reset the cyclic order, so three docks over two controls go to the first, second
    // and first; docks destroyed during the wait are skipped.
    for (auto& dock : docks)
        if (dock) AddDock(*dock);
    UpdateDockScale();
    isBusy = false;
}

void JigsawDockManager::UpdateDockScale() {
    // An empty array passes silently; only an absent one is reported.
    if (!dockControls) {
        platform::Log::Error("JigsawDockManager.UpdateDockScale: dockControls == null");
        Analytics::LogEvent("Errors", "UpdateDockScale()", "dockControls == null");
        SecondaryAnalytics::LogEvent("Errors", "UpdateDockScale", "dockControls == null");
        return;
    }
    for (auto& control : *dockControls) {
        if (!control) continue;
        control->dockScale = puzzlePartScaleInsideDock;
        control->UpdateDockScaleSizes();
    }
}

} // namespace pellamo
