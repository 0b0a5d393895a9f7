#pragma once
// PellamoMenuScreenLayout: places the large-button bar for the screen's orientation: a bar
// along the bottom with the buttons side by side on portrait screens, a column down the left
// with the buttons stacked on landscape screens, where the height is too precious for a bar.
// The grid's scroll view takes the rest below the header. Everything stands on the banner's
// strip when a banner shows. Re-applied when the UI root resizes or the strip changes.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Node;
}

namespace pellamo {

class PellamoMenuScreenLayout : public platform::Component {
public:
    /// Scene data: the bar holding the large buttons, its buttons in order, the grid's scroll view.
    platform::Ref<platform::Node> bar;
    std::vector<platform::Ref<platform::Node>> buttons;
    platform::Ref<platform::Node> scrollView;
    /// Scene data: the header's height, the bar's height in portrait and its width in landscape.
    float headerHeight = 170.0f;
    float barHeight = 200.0f;
    float columnWidth = 320.0f;

    /// True when the UI root is wider than tall.
    bool IsLandscape();
    /// Lays the bar, buttons and scroll view out for the root's current shape.
    void Apply();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float bannerApplied_ = 0.0f;
    platform::Subscription resize_;
};

} // namespace pellamo
