#pragma once
// SetMusicVolume: the music volume slider (0..1). It shows MyMusic::MusicValue on start and,
// only then listening, stores each new value as a whole percentage and sets the live volume.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shell/IDescribeState.h"

namespace platform {
class Slider;
}

namespace pellamo {

class SetMusicVolume : public platform::Component, public IDescribeState {
public:
    /// The slider, taken from this node on start.
    platform::Ref<platform::Slider> slider;

    /// Adds "slider": the value to the automation dump.
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Start() override;

private:
    platform::Subscription changed_;
};

} // namespace pellamo
