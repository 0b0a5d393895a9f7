#pragma once
// PellamoButtonControl: the look and state of a board button. Enabled tints its image (and lets
// its tween button press); selected shows its frame. Both states start unset, so the first write
// always applies; reading an unset state gives false. The hint button keeps its press working
// while disabled (its click acts whatever its state), the others stop taking presses.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"
#include "shell/IDescribeState.h"

namespace pellamo {

class PellamoButtonControl : public platform::Component, public IDescribeState {
public:
    // ----- scene data -----
    /// Its image is tinted with colorEnabled or colorDisabled.
    platform::Ref<platform::Node> buttonImage;
    /// Shown exactly while the button is selected.
    platform::Ref<platform::Node> buttonFrame;
    platform::Color colorEnabled{34.0f / 255.0f, 154.0f / 255.0f, 252.0f / 255.0f, 1.0f};
    platform::Color colorDisabled{174.0f / 255.0f, 174.0f / 255.0f, 174.0f / 255.0f, 1.0f};
    /// When true, disabling only tints and deselects: the tween button keeps taking presses.
    bool pressableWhileDisabled = false;

    /// True while selected (false while unset).
    bool IsSelected() const { return selected_.value_or(false); }
    /// Stores the state and shows or hides the frame; writing the held value does nothing.
    void SetIsSelected(bool value);
    /// True while enabled (false while unset).
    bool IsEnabled() const { return enabled_.value_or(false); }
    /// Stores the state, tints the image, deselects when disabled and switches the tween button
    /// (left on when pressableWhileDisabled); writing the held value does nothing.
    void SetIsEnabled(bool value);
    /// Adds `boardButton` {`enabled`, `selected`} to the node's entry in `state`.
    void DescribeState(nlohmann::ordered_json& node) const override;

private:
    std::optional<bool> selected_;
    std::optional<bool> enabled_;
};

} // namespace pellamo
