#pragma once
// Transition: the full-screen fade of a scene switch. It covers the screen in 30 % of the
// duration, loads the next scene while covered, and reveals it in the remaining 70 %, on an
// overlay UI root drawn above every other UI (sorting order 100) that survives the switch.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/render/Texture.h"
#include "shell/Scenes.h"

namespace pellamo {

class Transition : public platform::Component {
public:
    /// The overlay root's draw order, above every popup.
    static constexpr int kSortingOrder = 100;

    /// Starts a faded switch to `scene` lasting `duration` seconds over `background` (may be
    /// empty: the overlay then has no picture). While a switch runs, a second request is ignored
    /// (logged), so the first fade cannot remove the second one's overlay.
    static void LoadLevel(Scenes scene, float duration, std::shared_ptr<platform::Texture> background);
    /// The overlay root of the switch in progress, or empty when none runs.
    static platform::Ref<platform::Node> OverlayRoot();
    /// True while a switch runs.
    static bool IsRunning() { return static_cast<bool>(OverlayRoot()); }
    /// The current opacity of the covering picture (0 when no switch runs).
    static float OverlayAlpha();

    /// The full-screen picture element inside the overlay root.
    platform::Ref<platform::Node> m_overlay;

protected:
    void Awake() override;

private:
    platform::Sequence Fade(Scenes scene, float duration, std::shared_ptr<platform::Texture> background);
    void CreateOverlay(std::shared_ptr<platform::Texture> background);
    void SetAlpha(float alpha);
};

} // namespace pellamo
