#pragma once
// PlayStyleChooser: the two choices under the difficulty screen's sizes that are not a size, kept
// for new boards in PlayStyleSettings: a switch that starts pieces turned, and a button that steps
// through the cut styles.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
class UiImage;
} // namespace platform

namespace pellamo {

class PlayStyleChooser : public platform::Component {
public:
    // ----- scene data -----
    /// The switch's box: filled with the accent colour while rotation is on.
    platform::Ref<platform::UiImage> rotateBox;
    /// The label naming the chosen cut.
    platform::Ref<platform::Text> cutLabel;

    /// Flips "Rotate pieces" and shows it.
    void ToggleRotate();
    /// Chooses the next cut style (after the last, the first again) and shows it.
    void NextCut();
    /// Shows the stored choices.
    void Show();

protected:
    void Start() override;
};

} // namespace pellamo
