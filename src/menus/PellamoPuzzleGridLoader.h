#pragma once
// PellamoPuzzleGridLoader: the grid overlay over the preview picture. It shows "Grids/grid_{n}"
// for the stored pieces per side and follows every change of that setting, so the grid changes
// while the player swipes through the sizes; a started puzzle's screen pins it to that puzzle's
// own size instead.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"

namespace platform {
class UiImage;
}

namespace pellamo {

class PellamoPuzzleGridLoader : public platform::Component {
public:
    /// The overlay image (found on the same node when unset).
    platform::Ref<platform::UiImage> gridImage;
    /// Resource path of the overlay for `n` pieces per side: "Grids/grid_" + n.
    static std::string GridPath(int n);
    /// Shows the overlay of the pinned pieces per side, else of the stored one; a missing one is
    /// logged and hides the image. Answers whether it was found.
    bool LoadGridImage();
    /// Pins the overlay to `n` pieces per side (0: follow the stored setting again) and shows it.
    void PinPiecesPerSide(int n);
    /// Tints the overlay with `colour`.
    void SetGridColor(platform::Color colour);

protected:
    void Start() override;

private:
    platform::Subscription complexity_;
    int pinned_ = 0;
};

} // namespace pellamo
