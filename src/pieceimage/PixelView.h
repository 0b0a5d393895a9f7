#pragma once
// PixelView: a window onto RGBA pixels someone else owns (a whole image, or one slot of an atlas
// page), so bakes can write straight into their final place.

#include "platform/render/Image.h"

namespace pellamo {

struct PixelView {
    platform::Color32* pixels = nullptr; ///< top-left pixel of the window (not owned)
    int width = 0;
    int height = 0;
    int stride = 0; ///< pixels from one row to the next

    /// A view of all of `image`; valid while the image is neither resized nor destroyed.
    static PixelView Of(platform::Image& image) {
        return {image.Pixels(), image.Width(), image.Height(), image.Width()};
    }
    /// The sub-window at (x, y) of size w × h; the caller keeps it inside this view.
    PixelView Sub(int x, int y, int w, int h) const {
        return {pixels + static_cast<std::ptrdiff_t>(y) * stride + x, w, h, stride};
    }
    /// Pixel at column x, row y (row 0 on top).
    platform::Color32& At(int x, int y) const { return pixels[static_cast<std::ptrdiff_t>(y) * stride + x]; }
};

} // namespace pellamo
