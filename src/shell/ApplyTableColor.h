#pragma once
// ApplyTableColor: paints the play scene's table and its surround in the colour the settings
// hold, from its creation on and again whenever the setting changes, so a choice shows at once.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shell/IDescribeState.h"

#include "platform/ui/Color.h"

namespace platform {
class Graphic;
class Node;
} // namespace platform

namespace pellamo {

class ApplyTableColor : public platform::Component, public IDescribeState {
public:
    /// Scene data: the board's table and the screen's background (either may be empty).
    platform::Ref<platform::Graphic> table;
    platform::Ref<platform::Graphic> surround;
    /// Scene data: the light rim around the table, shown in the high-contrast look (may be empty).
    platform::Ref<platform::Node> frame;

    /// The high-contrast look: a near-black table on a black surround inside a light rim.
    static constexpr platform::Color kContrastTable{0.03f, 0.03f, 0.04f, 1.0f};
    static constexpr platform::Color kContrastSurround{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr platform::Color kFrameColor{0.96f, 0.96f, 0.9f, 1.0f};

    /// Paints both in the current setting's colours.
    void Apply();
    /// Adds `tableColor` (the index shown) and `highContrast`.
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Awake() override;

private:
    platform::Subscription changed_;
    platform::Subscription accessChanged_;
    bool contrast_ = false;
    int shown_ = -1;
};

} // namespace pellamo
