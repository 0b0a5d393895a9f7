#pragma once
// AspectBlend: the blend factor every aspect component shares. t = 0 at 4:3 and below (every
// portrait screen), 1 at 2.1:1 and above, linear in between, from the UI root's own size. Also
// finds the UI root an element belongs to and hooks its ResizeEvent.

#include "platform/core/Event.h"
#include "platform/core/Geometry.h"
#include "platform/core/Node.h"

namespace pellamo {

class AspectBlend {
public:
    /// The aspect (w / h) where t = 0: 4:3 as a 32-bit float.
    static constexpr float AspectFactor_iPad = 1.3333334f;
    /// The aspect where t = 1.
    static constexpr float AspectFactor_GS8 = 2.1f;

    /// The blend factor for a root of `size` (UI units); a zero height answers 0.
    static float T(platform::Vector2 size);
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
