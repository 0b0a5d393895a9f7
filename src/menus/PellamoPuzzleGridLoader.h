#pragma once
// PellamoPuzzleGridLoader: the grid overlay over the preview picture. It shows "Grids/grid_{n}"
// for the stored pieces per side and follows every change of that setting, so the grid changes
// while the player swipes through the sizes.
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
    /// Shows the overlay of the current pieces per side; a missing one is logged and hides the
    /// image. Answers whether it was found.
    bool LoadGridImage();
    /// Tints the overlay with `colour`.
    void SetGridColor(platform::Color colour);

protected:
    void Start() override;

private:
    platform::Subscription complexity_;
};

} // namespace pellamo
