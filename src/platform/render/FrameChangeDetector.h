#pragma once
// FrameChangeDetector: a renderer that writes down what a frame draws on the window (the clear,
// quads, fills, clips, each texture with its revision), so the frame loop can tell whether a
// frame differs from the one on screen and skip drawing a still one. It draws nothing on the
// window itself unless told to draw while it notes (for frames that will most likely change). Texture making, render targets and draws into them go straight to the real renderer, as
// the draw pass may bake a cache on its way.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace platform {

class FrameChangeDetector final : public Renderer {
public:
    /// A detector in front of `inner` (the window's renderer), which must outlive it.
    explicit FrameChangeDetector(Renderer& inner) : inner_(inner) {}

    /// True when the frame written down since BeginFrame differs from the last one accepted, or a
    /// redraw was asked for since; the frame becomes the one on screen, as the caller will draw it.
    bool AcceptFrame();
    /// Makes the next AcceptFrame answer true (the window lost its pixels, or something else drew
    /// on it). Safe from the main thread at any time.
    static void RequestRedraw();
    /// With `on`, the window calls also reach the real renderer (present is still the caller's).
    void SetDrawThrough(bool on) { drawThrough_ = on; }
    /// The renderer it stands in front of.
    const Renderer* Inner() const { return &inner_; }

    std::string Name() const override { return "change detector"; }
    RectI OutputRect() const override { return inner_.OutputRect(); }
    void BeginFrame(Color32 clear) override;
    void Clear(Color32 color) override;
    void DrawQuad(const Texture& texture, const Quad& quad, BlendMode mode = BlendMode::Normal) override;
    void FillQuad(const Quad& quad, BlendMode mode = BlendMode::Normal) override;
    void PushClip(const RectI& rect) override;
    void PopClip() override;
    const Renderer& TextureSource() const override { return inner_.TextureSource(); }
    Texture CreateTexture(const Image& image, TextureOptions options = {}) override;
    Texture CreateRenderTarget(int width, int height) override;
    bool PushRenderTarget(Texture& target) override;
    void PopRenderTarget() override;
    Image ReadPixels() override { return inner_.ReadPixels(); }
    /// Presents nothing: the caller draws and presents a changed frame on the real renderer.
    void Present() override {}

private:
    enum class Kind : uint8_t { Begin, Clear, Draw, Fill, PushClip, PopClip };
    /// One window call, compared field by field with the same call of the frame before.
    struct Call {
        Kind kind = Kind::Draw;
        BlendMode mode = BlendMode::Normal;
        uint32_t revision = 0;
        uint64_t textureId = 0;
        Quad quad;
        RectI rect;
        Color32 color;
        friend bool operator==(const Call&, const Call&) = default;
    };
    void Note(const Call& call);

    Renderer& inner_;
    std::vector<Call> shown_; ///< the calls of the frame on screen
    std::size_t next_ = 0;    ///< calls of this frame so far
    bool differs_ = true;
    int targetDepth_ = 0; ///< render targets pushed: their draws are real
    bool drawThrough_ = false;
    uint64_t redrawsSeen_ = 0;
};

} // namespace platform
