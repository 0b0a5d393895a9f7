/*
 * Keeps one music component alive for the process and drives its audio source from the settings.
 * Awake claims the shared slot and schedules FirstPlay, which loads the track and credits and ends
 * in MusicOnOff, where playback starts or stops. The static functions reach the source through the
 * shared instance and cope with its absence.
 */
#include "shell/MyMusic.h"

#include <algorithm>
#include <cmath>

#include "catalogue/AppSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/Resources.h"

namespace pellamo {
namespace {
constexpr float kDefaultMusicValue = 0.5f;

platform::Ref<MyMusic>& Shared() {
    static platform::ProcessLocal<platform::Ref<MyMusic>> instance;
    return *instance;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
} // namespace

MyMusic* MyMusic::instance() {
    return Shared().Get();
}

platform::AudioSource* MyMusic::source() const {
    return GetComponent<platform::AudioSource>();
}

void MyMusic::Awake() {
    // A duplicate returns before scheduling FirstPlay, so it never starts a second track.
    if (Shared() && Shared().Get() != this) {
        platform::Node::Destroy(&node()); // the copy of a scene entered again
        return;
    }
    Shared() = this;
    node().DontDestroyOnLoad();
    Invoke([this] { FirstPlay(); }, firstPlayDelay);
}

void MyMusic::FirstPlay() {
    // Set before loading, so RetryMissingTrack can tell a failed first play from one still waiting
    // on its delay.
    firstPlayDone_ = true;
    music = platform::AudioClip::Load(kMusicResource, true);
    if (music.empty()) platform::Log::Error("Music not found");
    const auto info = platform::Resources::LoadText(kInfoResource);
    if (!info) platform::Log::Error("Music info not found");
    musicInfo = info.value_or("");
    MusicOnOff();
}

void MyMusic::RetryMissingTrack() {
    if (!firstPlayDone_ || !music.empty()) return;
    platform::Log::Info("Music arrived: playing it now");
    FirstPlay();
}

void MyMusic::MusicOnOff() {
    platform::AudioSource* audio = source();
    if (!audio) return;
    audio->clip = music;
    if (!AppSettings::MusicOn() || audio->isPlaying()) {
        audio->Stop();
        return;
    }
    audio->SetVolume(VolumeCurve(MusicValue()));
    audio->Play();
}

float MyMusic::MusicValue() {
    return instance() ? AppSettings::MusicVolume() : kDefaultMusicValue;
}

void MyMusic::SetMusicValue(float value) {
    AppSettings::SetMusicVolume(value);
    // The volume is read back from the settings, so the source follows what they hold rather than
    // the raw argument.
    if (MyMusic* m = instance(); m && m->source()) m->source()->SetVolume(VolumeCurve(AppSettings::MusicVolume()));
}

bool MyMusic::Mute() {
    MyMusic* m = instance();
    return !m || !m->source() || m->source()->mute();
}

void MyMusic::SetMute(bool mute) {
    if (MyMusic* m = instance(); m && m->source()) m->source()->SetMute(mute);
}

bool MyMusic::IsCreativeCommons() const {
    // " *\n" trims to "*" and answers false; an empty text answers true.
    return Trimmed(musicInfo) != "*";
}

float MyMusic::VolumeCurve(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    // A setting of 0.5 gives about 0.218 × 0.99 + 0.01, roughly 0.225. The clamp keeps
    // out-of-range settings within 0.01 to 1.
    return std::pow(v, 2.2f) * 0.99f + 0.01f;
}

} // namespace pellamo
