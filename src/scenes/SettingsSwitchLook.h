#pragma once
// SettingsSwitchLook: the look of a settings switch. The knob slides to the right and the track
// turns to the accent colour while its toggle is on, in a short glide after each switch; the
// first frame shows the state at once.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"

namespace platform {
class Toggle;
class UiImage;
} // namespace platform

namespace pellamo {

class SettingsSwitchLook : public platform::Component {
public:
    /// Scene data: the toggle shown, the track image tinted and the knob moved (anchored and
    /// pivoted at the track's left middle).
    platform::Ref<platform::Toggle> toggle;
    platform::Ref<platform::UiImage> track;
    platform::Ref<platform::Node> knob;
    platform::Color offColor, onColor;
    /// Gap between the knob and the track's ends.
    float inset = 8.0f;
    /// Seconds the glide from one end to the other takes.
    float duration = 0.14f;

protected:
    void Start() override;
    void Update() override;

private:
    void Show();
    float t_ = 0.0f; ///< 0 off .. 1 on
};

} // namespace pellamo
