#include "platform/render/Image.h"

namespace platform {

Image::Image(int width, int height, Color32 fill) { Resize(width, height, fill); }

Image Image::Clone() const { return Image(*this); }

void Image::Resize(int width, int height, Color32 fill) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, fill);
}

} // namespace platform
