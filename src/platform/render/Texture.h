#pragma once
// Texture: one picture on the GPU, created by a Renderer and owned by whoever holds this value
// (move-only, like unique_ptr). It may keep a CPU copy of its pixels (alpha hit tests read them)
// and can be updated in parts. A texture that outlives its renderer becomes inert: it no longer
// draws and its destruction does nothing (the renderer freed the GPU side already).

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/render/Image.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class Texture;

/// How a texture is made. Default: straight alpha, linear filtering, no CPU copy.
struct TextureOptions {
    bool keepPixels = false;    ///< keep a CPU copy of the pixels (readable through Pixels())
    bool premultiplied = false; ///< the pixels carry premultiplied alpha; draw with BlendMode::Premultiplied
    bool linear = true;         ///< linear filtering when scaled (false: nearest)
};

/// The renderer side of textures; implemented by each renderer. Textures call it, nobody else.
class TextureHost {
public:
    virtual ~TextureHost() = default;
    /// Copies `source` (the part `sourceRect`) into `texture` at (x, y); the rectangle is already
    /// clipped to both. Draws issued before keep the old pixels. Returns false on a GPU failure.
    virtual bool UploadPixels(Texture& texture, const Image& source, RectI sourceRect, int x, int y) = 0;
    /// Frees the GPU side of `texture`; called once from its destructor.
    virtual void ReleaseTexture(Texture& texture) = 0;
};

class Texture {
public:
    /// An empty texture (draws nothing, Valid() is false).
    Texture() = default;
    /// Made by a renderer: `handle` is its backend object (an SDL_Texture*, or null when recording).
    Texture(std::weak_ptr<TextureHost> host, void* handle, int width, int height, TextureOptions options);
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    /// True while the texture has a size and its renderer still lives.
    bool Valid() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// A number unique to this texture in the process (0 for an empty texture); used for batching.
    uint64_t Id() const { return id_; }
    /// Counts the Update calls that reached the pixels, so caches built from the pixels can tell they are stale.
    uint32_t Revision() const { return revision_; }
    /// The creation options.
    const TextureOptions& Options() const { return options_; }
    /// The kept CPU pixels (as given, rows top-down), or null when not kept.
    const Image* Pixels() const { return pixels_ ? &*pixels_ : nullptr; }
    /// The backend object; only renderers use it.
    void* Handle() const { return handle_; }

    /// Writes all of `source` with its top-left at (x, y); parts outside the texture are cut off.
    /// Updates the kept CPU copy too. Returns false (and logs) when nothing overlaps or it failed.
    bool Update(const Image& source, int x = 0, int y = 0);
    /// Writes the part `sourceRect` of `source` with its top-left at (x, y); as Update above.
    bool Update(const Image& source, RectI sourceRect, int x, int y);

    /// Stores a CPU copy of `pixels` (same size as the texture); renderers call it at creation.
    void KeepPixels(const Image& pixels);

private:
    void Release();

    std::weak_ptr<TextureHost> host_;
    void* handle_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    uint64_t id_ = 0;
    uint32_t revision_ = 0;
    TextureOptions options_;
    std::optional<Image> pixels_;
};

} // namespace platform
