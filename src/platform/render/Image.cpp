/*
 * Builds, copies and resizes the pixel buffer, with construction going through Resize.
 */
#include "platform/render/Image.h"

namespace platform {

Image::Image(int width, int height, Color32 fill) {
    Resize(width, height, fill);
}

Image Image::Clone() const {
    return Image(*this);
}

void Image::Resize(int width, int height, Color32 fill) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    const std::size_t count = static_cast<std::size_t>(width_) * height_;
    // A freshly allocated buffer is already zero; reused capacity may still hold old pixels, so
    // that case takes the assign.
    if (fill == Color32{} && count > pixels_.capacity()) {
        pixels_ = PixelVector(); // the old block goes first
        pixels_ = PixelVector(count);
    } else {
        pixels_.assign(count, fill);
    }
}

} // namespace platform
