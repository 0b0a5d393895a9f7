/*
 * Ties one GPU picture to its renderer through a weak link, so destruction after the renderer is
 * gone does nothing. Moving hands over the link, handle, id and kept pixels and leaves the source
 * empty. An update is clipped to the source, then to the texture, written to the kept CPU copy if
 * there is one, and passed to the host.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include "platform/core/Log.h"

namespace platform {
namespace {
// Counting starts at 1, which leaves 0 to mean an empty or moved-from texture.
uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{0};
    return ++next;
}

// Copies a rectangle of pixels row by row; both rectangles are already inside their images.
void CopyRect(const Image& source, RectI rect, Image& target, int x, int y) {
    for (int row = 0; row < rect.h; ++row) {
        std::memcpy(&target.At(x, y + row), &source.At(rect.x, rect.y + row),
                    static_cast<std::size_t>(rect.w) * sizeof(Color32));
    }
}
} // namespace

Texture::Texture(std::weak_ptr<TextureHost> host, void* handle, int width, int height, TextureOptions options)
        : host_(std::move(host)), handle_(handle), width_(width), height_(height), id_(NextTextureId()),
          options_(options) {}

Texture::Texture(Texture&& other) noexcept
        : host_(std::move(other.host_)), handle_(std::exchange(other.handle_, nullptr)),
          width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)),
          id_(std::exchange(other.id_, 0)), revision_(std::exchange(other.revision_, 0)), options_(other.options_),
          pixels_(std::move(other.pixels_)) {
    other.host_.reset();
    // A moved-from optional still holds a value, so without this reset Pixels() on the source
    // would not return null.
    other.pixels_.reset();
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        // The old GPU object must go back to its own host before host_ and handle_ are
        // overwritten.
        Release();
        host_ = std::move(other.host_);
        other.host_.reset();
        handle_ = std::exchange(other.handle_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        id_ = std::exchange(other.id_, 0);
        revision_ = std::exchange(other.revision_, 0);
        options_ = other.options_;
        pixels_ = std::move(other.pixels_);
        other.pixels_.reset();
    }
    return *this;
}

Texture::~Texture() {
    Release();
}

void Texture::Release() {
    if (auto host = host_.lock()) host->ReleaseTexture(*this);
    host_.reset();
    handle_ = nullptr;
}

bool Texture::Valid() const {
    return width_ > 0 && height_ > 0 && !host_.expired();
}

bool Texture::Update(const Image& source, int x, int y) {
    return Update(source, RectI{0, 0, source.Width(), source.Height()}, x, y);
}

bool Texture::Update(const Image& source, RectI sourceRect, int x, int y) {
    auto host = host_.lock();
    if (!host) {
        Log::Warning("Texture update ignored: the texture has no renderer");
        return false;
    }
    // Cut the source rectangle to the source image, then to the texture.
    const RectI inSource = RectI::Intersect(sourceRect, {0, 0, source.Width(), source.Height()});
    // Columns cut from the left of the request shift the destination: sourceRect.x = -2 with x = 5
    // reads from source column 0 and lands at 7.
    const int dx = x + (inSource.x - sourceRect.x);
    const int dy = y + (inSource.y - sourceRect.y);
    const RectI inTexture = RectI::Intersect({dx, dy, inSource.w, inSource.h}, {0, 0, width_, height_});
    if (inSource.Empty() || inTexture.Empty()) {
        Log::Warning("Texture update ignored: the rectangle misses the texture");
        return false;
    }
    // Clipping at the texture's edge moves the source start in turn: dx = -3 gives inTexture.x =
    // 0, so reading starts 3 columns further in.
    const RectI rect{inSource.x + (inTexture.x - dx), inSource.y + (inTexture.y - dy), inTexture.w, inTexture.h};
    // The CPU copy and the revision change before the upload result is known.
    if (pixels_) CopyRect(source, rect, *pixels_, inTexture.x, inTexture.y);
    ++revision_;
    return host->UploadPixels(*this, source, rect, inTexture.x, inTexture.y);
}

void Texture::KeepPixels(const Image& pixels) {
    pixels_ = pixels.Clone();
}

} // namespace platform
