/*
 * Sets a label's text and clip, and on enabling starts two independent sequences: one scales the
 * label's element up, the other waits and then plays the clip. SetTextSound stores the clip,
 * PlaySound measures it and decides whether to start, and the audio source is looked up or added
 * the first time a clip is about to play.
 */
#include "shell/SoundLabel.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "shell/MyUtils.h"

namespace pellamo {

void SoundLabel::SetTextSound(const std::string& text, const platform::AudioClip& mSound) {
    if (label) label->SetText(text);
    sound = mSound;
}

platform::AudioSource& SoundLabel::Source() {
    if (!audioSource) {
        audioSource = GetComponent<platform::AudioSource>();
        if (!audioSource) audioSource = &node().AddComponent<platform::AudioSource>();
    }
    return *audioSource;
}

void SoundLabel::OnEnable() {
    // FIXME: its own pop-in; the scene could give it a platform::OpenCloseTween instead.
    if (tweenStart && tweenStart->activeInHierarchy()) {
        // Zeroed here because PopIn waits a frame before its first scale, and until then the
        // element would show at its old size.
        tweenStart->SetLocalScale({0.0f, 0.0f, 1.0f});
        StartSequence(PopIn(tweenStart, tweenDuration));
    }
    PlaySound(soundDelay);
}

platform::Sequence SoundLabel::PopIn(platform::Ref<platform::Node> target, float duration) {
    for (float t = 0.0f; target && t < duration;) {
        co_await platform::NextFrame();
        t += platform::Time::deltaTime();
        // An ease-out with a small overshoot, so the label lands with a little bounce.
        const float x = std::min(t / duration, 1.0f) - 1.0f;
        // x runs from -1 to 0: x = -1 gives 0, x = -0.5 gives 1 + 0.25 * 0.35 = 1.0875, and x = 0
        // gives 1.
        const float s = 1.0f + x * x * (2.7f * x + 1.7f);
        if (target) target->SetLocalScale({s, s, 1.0f});
    }
    if (target) target->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void SoundLabel::PlaySound(float delay) {
    soundDuration = GetAudioLength();
    if (!MyUtils::IsTimeoutReached(startTime, soundDuration)) return;
    StartSequence(SayAfter(delay));
}

platform::Sequence SoundLabel::SayAfter(float delay) {
    if (delay > 0.0f) co_await platform::Seconds(delay);
    platform::AudioSource& source = Source();
    // The clip is read after the wait, so a SetTextSound call during the delay changes what is
    // played.
    source.clip = sound;
    source.label = "SoundLabel";
    source.Play();
}

void SoundLabel::StopAudioPlaying() {
    if (audioSource && audioSource->isPlaying()) audioSource->Stop();
}

} // namespace pellamo
