#pragma once
// TextScaleChooser: the text-size chooser of the settings screen, one pill per offered size. A
// tap stores that size (every screen lays its texts out again) and plays the toggle sound; the
// chosen pill is filled with the accent colour.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shell/IDescribeState.h"

namespace platform {
class Node;
} // namespace platform

namespace pellamo {

class TextScaleChooser : public platform::Component, public IDescribeState {
public:
    /// Scene data: the filled face of each pill, in kTextScales order.
    std::vector<platform::Ref<platform::Node>> marks;
    /// Scene data: the theme sound of a choice.
    std::string toggleSoundId = "Toggle";

    /// Stores `percent` and plays the sound when it changed.
    void Choose(int percent);
    /// Shows the stored choice.
    void Show();
    /// Adds `textScale` (the chosen percent).
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Awake() override;

private:
    platform::Subscription changed_;
};

} // namespace pellamo
