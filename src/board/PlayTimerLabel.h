#pragma once
// PlayTimerLabel: the play time on the board's top bar, in whole seconds, shown while the
// "ShowTimer" setting is on (it follows changes at once). Its own node stays active so the
// automation dump always carries `timer`: the seconds shown, or null while the time is hidden.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shell/IDescribeState.h"

namespace platform {
class Text;
}

namespace pellamo {

class JigsawPuzzleControl;

class PlayTimerLabel : public platform::Component, public IDescribeState {
public:
    /// The board whose play time is shown (scene data).
    platform::Ref<JigsawPuzzleControl> puzzleControl;
    /// The text that shows the time (scene data).
    platform::Ref<platform::Text> text;
    /// Shown and hidden with the setting (the text's node when unset).
    platform::Ref<platform::Node> shownPart;

    /// The seconds on show now; none while hidden.
    std::optional<int> SecondsShown() const;
    /// Adds "timer": the seconds shown, or null.
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Apply();
    platform::Subscription settingChanged_;
    int shownSeconds_ = -1;
};

} // namespace pellamo
