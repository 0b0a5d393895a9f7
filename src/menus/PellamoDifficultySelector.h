#pragma once
// PellamoDifficultySelector: the size selector on a scroll-snap page control whose pages are
// PellamoDifficultyPanels. It opens on the stored pieces per side and stores the size of every
// page the player centres, so the preview's grid follows while swiping.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class ScrollSnap;
}

namespace pellamo {

class PellamoDifficultyPanel;

class PellamoDifficultySelector : public platform::Component {
public:
    /// Scene data: the page control (found on the same node when unset).
    platform::Ref<platform::ScrollSnap> scrollSnap;
    /// The panels among the page control's pages, in page order (collected at creation).
    std::vector<platform::Ref<PellamoDifficultyPanel>> diffPanels;
    /// Page index of the first panel offering `n` pieces per side; 0 (logged) when none does.
    int GetDifficultyIndex(int n) const;
    /// The page control's notification: stores the centred panel's pieces per side.
    void OnPanelCentered(int centredPanel, int selectedPanel);
    /// The sizes the panels offer, in page order.
    std::vector<int> OfferedSizes() const;

protected:
    void Awake() override;

private:
    platform::Subscription centred_;
};

} // namespace pellamo
