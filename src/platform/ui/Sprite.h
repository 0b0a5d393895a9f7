#pragma once
// Sprite: the part of a texture an image shows, with optional 9-slice borders. Sprites are plain
// values that share their texture (a texture may back many sprites, e.g. an atlas).

#include <memory>
#include <string_view>

#include "platform/core/Geometry.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"

namespace platform {

class Image;

/// 9-slice borders in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

struct Sprite {
    std::shared_ptr<Texture> texture; ///< shared with other sprites of the same texture
    RectF rect;                       ///< the sprite's pixels in the texture (origin top-left)
    SpriteBorder border;              ///< 9-slice borders (pixels), for sliced images

    /// True when it has a drawable texture.
    bool Valid() const { return texture && texture->Valid(); }
    /// Size in pixels (= UI units at a pixels-per-unit multiplier of 1).
    Vector2 size() const { return {rect.w, rect.h}; }
    /// The sprite rectangle as normalised uv (v = 0 at the texture's top row).
    RectF uv() const;

    /// The whole of `texture`.
    static Sprite FromTexture(std::shared_ptr<Texture> texture, SpriteBorder border = {});
    /// A texture made from `image` (through UiContext), the whole of it.
    static Sprite FromImage(const Image& image, TextureOptions options = {}, SpriteBorder border = {});
    /// The picture resource `resourcePath` (JPEG/PNG through Resources). A missing or broken
    /// picture logs "Missing picture: <path>" and answers the placeholder checker.
    static Sprite Load(std::string_view resourcePath, TextureOptions options = {});
};

} // namespace platform
