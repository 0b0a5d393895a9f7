/*
 * Decides whether a press hits visible pixels: CanDrag converts the screen point to a position
 * within the element's rectangle, and SampleAlpha blends the four nearest texels there.
 */
#include "handling/CanDragImageAlfa.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/render/Image.h"

namespace pellamo {

float CanDragImageAlfa::SampleAlpha(const platform::Image& image, platform::Vector2 uv) {
    if (image.Empty()) return 1.0f;
    // Texel centres sit at half steps; clamp at the edges like a clamped texture.
    const float fx = std::clamp(uv.x, 0.0f, 1.0f) * image.Width() - 0.5f;
    // Image rows run from the top while uv.y runs from the bottom, hence the flip.
    const float fy = (1.0f - std::clamp(uv.y, 0.0f, 1.0f)) * image.Height() - 0.5f;
    // With a width of 4, uv.x 0.5 gives fx 1.5: columns 1 and 2 mix equally. At uv.x 0, fx is -0.5
    // and floor gives -1, which the lambda clamps to column 0.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    auto alpha = [&](int x, int y) {
        return image.At(std::clamp(x, 0, image.Width() - 1), std::clamp(y, 0, image.Height() - 1)).a / 255.0f;
    };
    const float top = alpha(x0, y0) * (1 - tx) + alpha(x0 + 1, y0) * tx;
    const float bottom = alpha(x0, y0 + 1) * (1 - tx) + alpha(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

bool CanDragImageAlfa::CanDrag(platform::Vector2 screenPoint) {
    const platform::Rect r = node().rect();
    if (!picture || picture->Empty() || r.width <= 0.0f || r.height <= 0.0f) return true;
    const platform::Vector2 local = node().InverseTransformPoint(screenPoint).xy();
    // Subtracting the rectangle's origin makes the result independent of the pivot.
    return SampleAlpha(*picture, {(local.x - r.x) / r.width, (local.y - r.y) / r.height}) > 0.05f;
}

} // namespace pellamo
