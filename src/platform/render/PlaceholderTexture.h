#pragma once
// PlaceholderTexture: what is drawn where a picture is missing, a magenta and grey checker that
// nobody mistakes for content. Making one logs an error naming the missing picture.

#include <string_view>

#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace platform {

class Renderer;

class PlaceholderTexture {
public:
    /// A width × height checker of `cell`-pixel squares, magenta and grey.
    static Image CheckerImage(int width = 64, int height = 64, int cell = 8);
    /// Logs "Missing picture: <name>" and answers a checker texture (pixels kept, so alpha hit
    /// tests still work on it).
    static Texture Create(Renderer& renderer, std::string_view name);
};

} // namespace platform
