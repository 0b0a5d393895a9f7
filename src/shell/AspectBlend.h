#pragma once
// AspectBlend: the blend factor every aspect component shares. t = 0 at 4:3 and below (every
// portrait screen), 1 at 2.1:1 and above, linear in between, from the UI root's own size. Also
// finds the UI root an element belongs to and hooks its ResizeEvent.

#include "platform/core/Event.h"
#include "platform/core/Geometry.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace pellamo {

class AspectBlend {
public:
    /// The aspect (w / h) where t = 0: 4:3 as a 32-bit float.
    static constexpr float AspectFactor_iPad = 1.3333334f;
    /// The aspect where t = 1.
    static constexpr float AspectFactor_GS8 = 2.1f;

    /// The blend factor for a root of `size` (UI units); a zero height answers 0.
    static float T(platform::Vector2 size);
    /// The blend factor for `root`, or, while it is unset (before Start), for the root `element`
    /// belongs to.
    static float T(const platform::Ref<platform::Node>& root, platform::Node& element);
    /// Blends `element`'s anchored position (x, y) and uniform scale (z) between the two settings
    /// by `t`, the scale times `scaleK`; the z scale keeps `scaleK` itself.
    static void ApplyPosScale(platform::Node& element, float t, platform::Vector3 posScale_iPad,
                              platform::Vector3 posScale_S8, float scaleK);
    /// Moves `*scaleK` to `target` over `time` seconds of scaled time, calling `apply` after every
    /// step; the component that owns `*scaleK` must own the sequence too.
    static platform::Sequence TweenScaleK(float* scaleK, float target, float time, std::function<void()> apply);
    /// The squared length the settings hashes are built from.
    static float SquaredLength(platform::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
    /// The UI root `element` belongs to: its root canvas, else its topmost ancestor.
    static platform::Node& FindRoot(platform::Node& element);
    /// Subscribes `handler` to the ResizeEvent of `root`; logs an error naming `who` and answers
    /// an empty subscription when the root has none.
    static platform::Subscription SubscribeRootResize(platform::Node& root, const char* who,
                                                      std::function<void()> handler);
    /// Sets `element`'s size to `size` whatever its anchors (sizeDelta minus the anchored span).
    static void SetSize(platform::Node& element, platform::Vector2 size);
};

} // namespace pellamo
