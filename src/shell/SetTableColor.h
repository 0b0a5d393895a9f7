#pragma once
// SetTableColor: the table-colour chooser of the settings screen, a row of round swatches. A
// tap on a swatch stores its colour (the play scene follows at once) and plays the toggle sound;
// the chosen swatch wears a ring and a tick, and the row's label names it in the current language.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shell/IDescribeState.h"

namespace platform {
class Node;
class Text;
} // namespace platform

namespace pellamo {

class SetTableColor : public platform::Component, public IDescribeState {
public:
    /// Scene data: the selection ring and the tick of each swatch, in TableColors order.
    std::vector<platform::Ref<platform::Node>> marks;
    std::vector<platform::Ref<platform::Node>> ticks;
    /// Scene data: the label naming the chosen colour (may be empty).
    platform::Ref<platform::Text> nameLabel;
    /// Scene data: the theme sound of a choice.
    std::string toggleSoundId = "Toggle";

    /// Stores colour `index` (out of range is ignored by the setting) and plays the sound when it
    /// changed.
    void Choose(int index);
    /// Shows the stored choice on the marks and the label.
    void Show();
    /// Adds `tableColor` (the chosen index).
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Awake() override;

private:
    platform::Subscription changed_;
    platform::Subscription languageChanged_;
};

} // namespace pellamo
