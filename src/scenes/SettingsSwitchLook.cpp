/*
 * Turns a toggle's state into a knob position and a track colour. Start jumps to the state, while
 * Update moves t_ towards it and calls Show after each step.
 */
#include "scenes/SettingsSwitchLook.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

namespace pellamo {

void SettingsSwitchLook::Start() {
    t_ = toggle && toggle->isOn() ? 1.0f : 0.0f;
    Show();
}

void SettingsSwitchLook::Update() {
    const float target = toggle && toggle->isOn() ? 1.0f : 0.0f;
    if (t_ == target) return;
    // At 60 frames a second a step is about 0.0167 / 0.14 = 0.12, so a glide takes some nine
    // frames. A duration of 0 switches at once.
    const float step = duration > 0 ? platform::Time::unscaledDeltaTime() / duration : 1.0f;
    // Clamping lands exactly on the target, which lets the comparison above end the glide.
    t_ = target > t_ ? std::min(target, t_ + step) : std::max(target, t_ - step);
    Show();
}

void SettingsSwitchLook::Show() {
    const float eased = t_ * t_ * (3 - 2 * t_); // smoothstep: soft start and stop
    if (track) {
        track->color = {offColor.r + (onColor.r - offColor.r) * eased, offColor.g + (onColor.g - offColor.g) * eased,
                        offColor.b + (onColor.b - offColor.b) * eased, 1.0f};
    }
    if (knob && knob->parent()) {
        // For a track of 150 and a knob of 72 this gives 62, so the knob goes from 8 to 70.
        const float travel = knob->parent()->rect().width - knob->sizeDelta().x - 2 * inset;
        knob->SetAnchoredPosition({inset + std::max(0.0f, travel) * eased, 0});
    }
}

} // namespace pellamo
