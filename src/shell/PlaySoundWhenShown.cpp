/*
 * Each enabling either plays the clip immediately or schedules a call holding its own copy of the
 * clip.
 */
#include "shell/PlaySoundWhenShown.h"

#include "shell/MyUtils.h"

namespace pellamo {
namespace {
constexpr float kAtOnce = 0.01f;
} // namespace

void PlaySoundWhenShown::OnEnable() {
    if (delay < kAtOnce) {
        MyUtils::PlaySound(audioClip);
        return;
    }
    const platform::AudioClip clip = audioClip;
    Invoke([clip] { MyUtils::PlaySound(clip); }, delay);
}

} // namespace pellamo
