#pragma once
// SoundLabel: the label under the picture that says the puzzle's name aloud. Each time it is
// enabled it pops in (scale 0 to 1) and, after `soundDelay` seconds, plays its name clip on its
// own audio source; plays closer together than the clip's length are ignored.

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace platform {
class AudioSource;
class Node;
class Text;
} // namespace platform

namespace pellamo {

class SoundLabel : public platform::Component {
public:
    /// Scene data: the text label, the name clip and the wait before it sounds.
    platform::Ref<platform::Text> label;
    platform::AudioClip sound;
    float soundDelay = 0.0f;
    /// Scene data: the element that pops in when the label is shown (the label's tween target).
    platform::Ref<platform::Node> tweenStart;
    /// Seconds the pop-in takes.
    float tweenDuration = 0.3f;

    /// Shows `text` on the label and keeps `mSound` as the clip to say.
    void SetTextSound(const std::string& text, const platform::AudioClip& mSound);
    /// Plays the clip after `delay` seconds (scaled) unless the last accepted call was less than
    /// the clip's length ago (real time).
    void PlaySound(float delay);
    /// The clip's length in seconds, 0 without a clip.
    float GetAudioLength() const { return static_cast<float>(sound.length); }
    /// Stops the clip if it plays.
    void StopAudioPlaying();

protected:
    void OnEnable() override;

private:
    platform::AudioSource& Source();
    platform::Sequence PopIn(platform::Ref<platform::Node> target, float duration);
    platform::Sequence SayAfter(float delay);

    platform::Ref<platform::AudioSource> audioSource;
    double startTime = -1.0e9;
    float soundDuration = 0.0f;
};

} // namespace pellamo
