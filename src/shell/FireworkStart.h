#pragma once
// FireworkStart: each time its node is enabled, waits `Delay` seconds, then switches on its
// effect object and plays the theme's "Firework" sound.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellamo {

class FireworkStart : public platform::Component {
public:
    /// Scene data: the effect switched on; may be empty.
    platform::Ref<platform::Node> ObjectToEnable;
    /// Seconds before the firework starts.
    float Delay = 1.0f;

    /// Starts the firework at once (stops a pending delayed start).
    void StartFireworkImmediate();

protected:
    void OnEnable() override;

private:
    void Fire();
    platform::SequenceHandle pending_;
};

} // namespace pellamo
