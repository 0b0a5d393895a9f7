#pragma once
// MyUtils: small helpers shared across the game: the real-time timeout test, the in-place
// shuffle, point conversions between screen pixels and an element's local space, texture resize
// and clearing an element's children. "Screen" points here are window pixels with the origin at
// the bottom-left (the pointer events' convention), which is world space for the screen-overlay
// UI root.

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Geometry.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace platform {
class AudioSource;
}

namespace pellamo {

class MyUtils {
public:
    /// True when more than `TimeoutSecs` seconds of real time passed since `startTime`; then
    /// `startTime` becomes the current real time.
    static bool IsTimeoutReached(double& startTime, double TimeoutSecs);
    /// The same for callers that keep the start time as a float.
    static bool IsTimeoutReached(float& startTime, float TimeoutSecs);

    /// Shuffles `list` in place: with n = the count, while n > 1: k = Random::Range(0, n),
    /// n -= 1, swap items k and n when k != n.
    template <typename T> static void Shuffle(std::vector<T>& list) { platform::Random::Shuffle(list); }

    /// The point of `element`'s local space under `screenPoint` (pixels, origin bottom-left).
    static platform::Vector2 ScreenToLocalPoint(platform::Vector2 screenPoint, const platform::Node& element);
    /// The screen point (pixels, origin bottom-left) of `localPoint` of `element`.
    static platform::Vector2 LocalPointToScreen(platform::Vector2 localPoint, const platform::Node& element);
    /// Whether `worldPosition`'s screen projection lies inside `element`'s rectangle.
    static bool IsPositionInsideRect(const platform::Node& element, platform::Vector3 worldPosition);
    /// A new texture of width × height drawn from `source` through a temporary render target
    /// (released afterwards). An invalid source or size answers an empty texture (logged).
    static platform::Texture ResizeTexture(platform::Renderer& renderer, const platform::Texture& source, int width,
                                           int height);
    /// Destroys every child of `parent`, the last one first.
    static void DestroyAllChilds(platform::Node& parent);

    // ----- sound (MyUtilsAudio.cpp) -----
    /// The one-shot player at `volume` and `pitch` (kept, sounds are flat), once or looping:
    /// answers its audio source, or null without a clip. Logs "PlayClip({name})" as an error,
    /// since this game expects theme sounds; the clip still plays.
    static platform::AudioSource* PlayClip(const platform::AudioClip& clip, float volume, float pitch, bool loop);
    /// PlayClip(clip, 1, 1, loop); answers the clip's length, or 0 and plays nothing without one.
    static float PlayClip_(const platform::AudioClip& clip, bool loop);
    /// Plays `clip` on the shared source at volume 1 (see below).
    static void PlaySound(const platform::AudioClip& clip);
    /// Plays `clip` on the shared source beside the scene's audio listener at the "Sound" volume ×
    /// `volume` (pitch is always 1); a new sound there cuts the previous one. Nothing when there is
    /// no clip or the volume is at most 0.01.
    static void PlaySound(const platform::AudioClip& clip, float volume, float pitch);
    /// The "Sound" preference (a float 0..1, default 1), read once per run; a value outside
    /// 0..1 or not a number reads as the default (logged).
    static float GlobalVolume();
    /// Stores `volume` (clamped to 0..1) in "Sound" and uses it from now on (the sound switch of
    /// the settings screen).
    static void SetGlobalVolume(float volume);
    /// Engine of the one-shot players: a temporary root object "PlayClip: {clip name}" with its own
    /// source plays `clip` (journalled under `label`) and removes itself after the clip's length
    /// unless it loops. Null without a clip.
    static platform::AudioSource* StartOneShot(const platform::AudioClip& clip, float volume, bool loop,
                                               const std::string& label);
};

} // namespace pellamo
