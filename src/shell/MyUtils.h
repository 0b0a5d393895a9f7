#pragma once
// MyUtils: small helpers shared across the game: the real-time timeout test, the in-place
// shuffle, point conversions between screen pixels and an element's local space, texture resize
// and clearing an element's children. "Screen" points here are window pixels with the origin at
// the bottom-left (the pointer events' convention), which is world space for the screen-overlay
// UI root.

#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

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
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        platform::Random::Shuffle(list);
    }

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
};

} // namespace pellamo
