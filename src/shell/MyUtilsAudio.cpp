// MyUtils: the sound helpers (one-shot players, the shared source, the "Sound" volume).

#include "shell/MyUtils.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/Prefs.h"

namespace pellamo {
namespace {
constexpr const char* kSoundKey = "Sound";
constexpr float kDefaultGlobalVolume = 1.0f;
constexpr float kSilent = 0.01f;

// State kept between calls: mGlobalVolume counts only once mLoaded is true, and mListener spares
// PlaySound a walk over the nodes on each call.
struct AudioState {
    platform::Ref<platform::AudioListener> mListener;
    bool mLoaded = false;
    float mGlobalVolume = 1.0f;
};

AudioState& State() {
    static platform::ProcessLocal<AudioState> state;
    return *state;
}

// The scene's listener: any one there is, else a new one (there are no cameras to carry it).
platform::AudioListener* FindListener() {
    auto& state = State();
    if (state.mListener) return state.mListener.Get();
    for (platform::Node* node : platform::Engine::Get().ActiveNodes())
        if (auto* listener = node->GetComponent<platform::AudioListener>()) return (state.mListener = listener).Get();
    // Reached only when no active node carries a listener; the new one is remembered, so later
    // calls reuse it rather than add another.
    platform::Node& node = platform::Node::CreateRoot("Audio Listener");
    state.mListener = &node.AddComponent<platform::AudioListener>();
    return state.mListener.Get();
}
} // namespace

float MyUtils::GlobalVolume() {
    auto& state = State();
    if (!state.mLoaded) {
        // Set before the value is checked, so a bad setting is read and logged once; the fallback
        // stays in memory and is not written back.
        state.mLoaded = true;
        const float v = platform::Prefs::GetFloat(kSoundKey, kDefaultGlobalVolume);
        state.mGlobalVolume = v;
        // The isfinite test is needed because NaN compares false with both bounds and would
        // otherwise be accepted.
        if (!std::isfinite(v) || v < 0.0f || v > 1.0f) {
            platform::Log::Warning("MyUtils: the \"Sound\" setting " + std::to_string(v) + " is not a volume; using 1");
            state.mGlobalVolume = kDefaultGlobalVolume;
        }
    }
    return state.mGlobalVolume;
}

void MyUtils::SetGlobalVolume(float volume) {
    auto& state = State();
    // Marks the value as loaded, so a first GlobalVolume() call after this does not read the
    // preference again.
    state.mLoaded = true;
    // Clamping alone would let NaN through. 1.7 becomes 1 and -0.2 becomes 0, while NaN or either
    // infinity becomes 1.
    state.mGlobalVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : kDefaultGlobalVolume;
    platform::Prefs::SetFloat(kSoundKey, state.mGlobalVolume);
    // Saved at once, like every other setting: a quit or a kill must not bring the sound back.
    platform::Prefs::Save();
}

platform::AudioSource* MyUtils::StartOneShot(const platform::AudioClip& clip, float volume, bool loop,
                                             const std::string& label) {
    if (clip.empty()) return nullptr;
    platform::Node& player = platform::Node::CreateRoot("PlayClip: " + clip.name);
    auto& source = player.AddComponent<platform::AudioSource>();
    source.clip = clip;
    source.SetVolume(volume);
    source.loop = loop;
    source.label = label;
    source.Play();
    // The capture refers to the node itself, not to a local, so it stays usable after this
    // function returns. A looping player gets no timer: whoever started it must end it through the
    // returned source.
    if (!loop) source.Invoke([&player] { platform::Node::Destroy(&player); }, clip.length);
    return &source;
}

platform::AudioSource* MyUtils::PlayClip(const platform::AudioClip& clip, float volume, float pitch, bool loop) {
    if (clip.empty()) return nullptr;
    platform::Log::Error("PlayClip(" + clip.name + ")");
    platform::AudioSource* source = StartOneShot(clip, volume, loop, "");
    // No null check is needed: StartOneShot answers null only for an empty clip, which was ruled
    // out above.
    source->pitch = pitch;
    return source;
}

float MyUtils::PlayClip_(const platform::AudioClip& clip, bool loop) {
    if (clip.empty()) return 0.0f;
    PlayClip(clip, 1.0f, 1.0f, loop);
    return static_cast<float>(clip.length);
}

void MyUtils::PlaySound(const platform::AudioClip& clip) {
    PlaySound(clip, 1.0f, 1.0f);
}

void MyUtils::PlaySound(const platform::AudioClip& clip, float volume, float pitch) {
    (void)pitch; // the shared source always plays at pitch 1
    const float v = GlobalVolume();
    // Tested before FindListener, so a muted or empty sound never creates a listener.
    if (clip.empty() || v * volume <= kSilent) return;
    platform::AudioListener* listener = FindListener();
    if (!listener) return;
    // The source sits on the listener's node and is reused, which is why one sound replaces
    // another here, while StartOneShot players can overlap.
    auto* source = listener->GetComponent<platform::AudioSource>();
    if (!source) source = &listener->node().AddComponent<platform::AudioSource>();
    source->clip = clip;
    source->pitch = 1.0f;
    source->spatialBlend = 0.0f;
    source->SetVolume(v * volume);
    source->Play();
}

} // namespace pellamo
