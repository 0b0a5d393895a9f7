#pragma once
// FireworkPanel: a self-ending win effect. Each time its node is enabled it plays the win sound,
// switches on the firework effect `fireworksDelay` seconds later and, after the longer of the
// sound and `minDisplayTime`, switches the effect and itself off. An optional animated picture
// is switched on at once and told to play one frame later.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellamo {

class FireworkPanel : public platform::Component {
public:
    /// Scene data: the win clip (empty: silent, the panel still shows).
    std::string winSound;
    /// Scene data: the clip's length in seconds (0 without a clip).
    float winSoundLength = 0.0f;
    float minDisplayTime = 2.0f;
    /// Scene data: the effect object; may be empty.
    platform::Ref<platform::Node> fireworksObject;
    float fireworksDelay = 0.5f;
    /// Scene data: the animated picture's object and what starts its animation; may be empty.
    platform::Ref<platform::Node> animatedImage;
    std::function<void()> playAnimatedImage;

protected:
    void OnEnable() override;

private:
    platform::Sequence AnimatedImageSequence();
    platform::Sequence ShowSequence();
};

} // namespace pellamo
