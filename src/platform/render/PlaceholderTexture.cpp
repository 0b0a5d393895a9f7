#include "platform/render/PlaceholderTexture.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace platform {

Image PlaceholderTexture::CheckerImage(int width, int height, int cell) {
    // A cell of 0 would divide by zero below.
    cell = std::max(1, cell);
    Image image(width, height);
    const Color32 magenta{255, 0, 255, 255}, grey{128, 128, 128, 255};
    // With 8-pixel cells, (7, 0) sums to 0 and is magenta, (8, 0) sums to 1 and is grey.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) image.At(x, y) = ((x / cell + y / cell) % 2 == 0) ? magenta : grey;
    return image;
}

Texture PlaceholderTexture::Create(Renderer& renderer, std::string_view name) {
    Log::Error("Missing picture: " + std::string(name));
    TextureOptions options;
    options.keepPixels = true;
    options.linear = false;
    return renderer.CreateTexture(CheckerImage(), options);
}

} // namespace platform
