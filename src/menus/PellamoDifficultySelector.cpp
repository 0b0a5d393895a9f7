/*
 * Ties the pages of a scroll snap to the stored puzzle size. Awake gathers the panels, listens for
 * centred pages and then opens the page that matches the setting. From then on each valid centred
 * page writes its size back to AppSettings.
 */
#include "menus/PellamoDifficultySelector.h"

#include <string>

#include "catalogue/AppSettings.h"
#include "menus/PellamoDifficultyPanel.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/ScrollSnap.h"

namespace pellamo {

void PellamoDifficultySelector::Awake() {
    if (!scrollSnap) scrollSnap = GetComponent<platform::ScrollSnap>();
    if (!scrollSnap) {
        platform::Log::Error("PellamoDifficultySelector: no ScrollSnap on " + name());
        return;
    }
    // Filled before the starting page is looked up below, because GetDifficultyIndex searches this
    // list.
    diffPanels.clear();
    if (scrollSnap->content)
        for (PellamoDifficultyPanel* panel : scrollSnap->content->GetComponentsInChildren<PellamoDifficultyPanel>(true))
            diffPanels.emplace_back(panel);
    centred_ = scrollSnap->onPanelCentered.Subscribe(
        [this](int centred, int selected) { OnPanelCentered(centred, selected); });
    // Set before the first frame, so the first picture already shows the stored size.
    scrollSnap->SetStartingPage(GetDifficultyIndex(AppSettings::PuzzlePiecesPerSide()));
}

int PellamoDifficultySelector::GetDifficultyIndex(int n) const {
    // With panels of 4, 6 and 8, n = 6 gives 1, while n = 5 logs an error and gives 0.
    for (std::size_t i = 0; i < diffPanels.size(); ++i)
        if (diffPanels[i] && diffPanels[i]->piecesPerSide == n) return static_cast<int>(i);
    platform::Log::Error("GetDifficultyIndex(" + std::to_string(n) + ") - Index Not Found!!!");
    return 0;
}

void PellamoDifficultySelector::OnPanelCentered(int centredPanel, int selectedPanel) {
    (void)selectedPanel;
    platform::Log::Info("CenteredPanel == " + std::to_string(centredPanel));
    // The range is tested first, so an index such as -1 never reaches the list and the stored size
    // stays unchanged.
    if (centredPanel < 0 || centredPanel >= static_cast<int>(diffPanels.size()) || !diffPanels[centredPanel]) return;
    AppSettings::SetPuzzlePiecesPerSide(diffPanels[centredPanel]->piecesPerSide);
}

std::vector<int> PellamoDifficultySelector::OfferedSizes() const {
    std::vector<int> sizes;
    for (const auto& panel : diffPanels)
        if (panel) sizes.push_back(panel->piecesPerSide);
    return sizes;
}

} // namespace pellamo
