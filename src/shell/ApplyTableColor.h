#pragma once
// ApplyTableColor: paints the play scene's table and its surround in the colour the settings
// hold, from its creation on and again whenever the setting changes, so a choice shows at once.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shell/IDescribeState.h"

namespace platform {
class Graphic;
}

namespace pellamo {

class ApplyTableColor : public platform::Component, public IDescribeState {
public:
    /// Scene data: the board's table and the screen's background (either may be empty).
    platform::Ref<platform::Graphic> table;
    platform::Ref<platform::Graphic> surround;

    /// Paints both in the current setting's colours.
    void Apply();
    /// Adds `tableColor` (the index shown).
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Awake() override;

private:
    platform::Subscription changed_;
    int shown_ = -1;
};

} // namespace pellamo
