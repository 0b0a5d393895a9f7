#pragma once
// PlaySoundWhenShown: plays its clip on the shared source each time its element is shown, at
// once or `delay` seconds (scaled) later.

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace pellamo {

class PlaySoundWhenShown : public platform::Component {
public:
    /// Scene data: the clip and the wait before it plays.
    platform::AudioClip audioClip;
    float delay = 0.0f;

protected:
    void OnEnable() override;
};

} // namespace pellamo
