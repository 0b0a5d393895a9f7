#pragma once
// PellamoButtonControl: the look and state of a board button. Enabled tints its image (and lets
// its tween button press); selected shows its frame. Both states start unset, so the first write
// always applies; reading an unset state gives false.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"

namespace pellamo {

class PellamoButtonControl : public platform::Component {
public:
    // ----- scene data -----
    /// Its image is tinted with colorEnabled or colorDisabled.
    platform::Ref<platform::Node> buttonImage;
    /// Shown exactly while the button is selected.
    platform::Ref<platform::Node> buttonFrame;
    platform::Color colorEnabled{34.0f / 255.0f, 154.0f / 255.0f, 252.0f / 255.0f, 1.0f};
    platform::Color colorDisabled{174.0f / 255.0f, 174.0f / 255.0f, 174.0f / 255.0f, 1.0f};

    /// True while selected (false while unset).
    bool IsSelected() const { return selected_.value_or(false); }
    /// Stores the state and shows or hides the frame; writing the held value does nothing.
    void SetIsSelected(bool value);
    /// True while enabled (false while unset).
    bool IsEnabled() const { return enabled_.value_or(false); }
    /// Stores the state, tints the image, deselects when disabled and switches the tween button;
    /// writing the held value does nothing.
    void SetIsEnabled(bool value);

private:
    std::optional<bool> selected_;
    std::optional<bool> enabled_;
};

} // namespace pellamo
