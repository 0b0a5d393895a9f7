/*
 * Builds sprites in a chain: Load decodes a resource for FromImage, which makes a texture for
 * FromTexture, which covers the whole of it. When the picture cannot be had, Load turns to the
 * placeholder instead.
 */
#include "platform/ui/Sprite.h"

#include <string>

#include "platform/io/Resources.h"
#include "platform/render/ImageIO.h"
#include "platform/render/PlaceholderTexture.h"
#include "platform/ui/UiContext.h"

namespace platform {

RectF Sprite::uv() const {
    // Without a usable size the division is skipped and the full range stands in. Otherwise a rect
    // at x 32, 32 wide, in a texture 128 wide gives u 0.25 and width 0.25.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, rect.w / w, rect.h / h};
}

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture, SpriteBorder border) {
    Sprite s;
    // The size must be read before the pointer is moved from below.
    if (texture) s.rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    s.texture = std::move(texture);
    s.border = border;
    return s;
}

Sprite Sprite::FromImage(const Image& image, TextureOptions options, SpriteBorder border) {
    Sprite s = FromTexture(UiContext::CreateTexture(image, options), border);
    // With no texture made, the sprite still takes the image's size, so size() stays meaningful.
    if (!s.texture) s.rect = {0, 0, static_cast<float>(image.Width()), static_cast<float>(image.Height())};
    return s;
}

Sprite Sprite::Load(std::string_view resourcePath, TextureOptions options) {
    if (auto bytes = Resources::LoadBytes(resourcePath)) {
        Image image = ImageIO::Decode(*bytes, resourcePath);
        // An empty decode falls through to the placeholder, just like missing bytes.
        if (!image.Empty()) return FromImage(image, options);
    }
    Renderer* renderer = UiContext::GetRenderer();
    if (!renderer) return FromImage(PlaceholderTexture::CheckerImage(), options);
    return FromTexture(std::make_shared<Texture>(PlaceholderTexture::Create(*renderer, resourcePath)));
}

} // namespace platform
