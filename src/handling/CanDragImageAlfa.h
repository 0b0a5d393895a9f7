#pragma once
// CanDragImageAlfa: on an element showing a picture, refuses hits where the picture is
// transparent (alpha 0.05 or below, sampled bilinearly), so touches there pass to what lies
// below. The picture's pixels must stay readable on the CPU.

#include <memory>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace platform {
class Image;
}

namespace pellamo {

class CanDragImageAlfa : public platform::Component, public platform::ICanDrag {
public:
    /// The pixels the element shows, stretched over its rectangle; without them every point is
    /// accepted.
    std::shared_ptr<const platform::Image> picture;

    /// True where the picture's alpha at the point is above 0.05.
    bool CanDrag(platform::Vector2 screenPoint) override;
    /// The picture's alpha (0..1) at `uv` (0..1 from the bottom-left), bilinear.
    static float SampleAlpha(const platform::Image& image, platform::Vector2 uv);
};

} // namespace pellamo
