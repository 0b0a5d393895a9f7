#pragma once
// SdlRenderer: the real drawing backend on SDL_Renderer. It prefers the GPU driver (opengl, then
// opengles2) and falls back to "software" (or uses it when asked). Quads go through
// SDL_RenderGeometry, one call per run of the same texture and blend mode.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/QuadBatch.h"
#include "platform/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Window;

/// Which SDL render driver to use.
enum class RendererBackend { Auto, Gpu, Software };

class SdlRenderer final : public Renderer {
public:
    /// Makes a renderer for `window` (which must outlive it). Auto and Gpu try "opengl" then
    /// "opengles2"; Auto then falls back to "software". Answers null (and logs) when nothing works.
    static std::unique_ptr<SdlRenderer> Create(Window& window, RendererBackend backend = RendererBackend::Auto,
                                               bool vsync = false);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    std::string Name() const override { return name_; }
    RectI OutputRect() const override;
    void BeginFrame(Color32 clear) override;
    void Clear(Color32 color) override;
    void DrawQuad(const Texture& texture, const Quad& quad, BlendMode mode = BlendMode::Normal) override;
    void FillQuad(const Quad& quad, BlendMode mode = BlendMode::Normal) override;
    void PushClip(const RectI& rect) override;
    void PopClip() override;
    Texture CreateTexture(const Image& image, TextureOptions options = {}) override;
    Texture CreateRenderTarget(int width, int height) override;
    bool PushRenderTarget(Texture& target) override;
    void PopRenderTarget() override;
    Image ReadPixels() override;
    void Present() override;

    /// True when the backend blends premultiplied colours itself (GPU drivers). Without it,
    /// premultiplied textures are stored straight and drawn with normal blending.
    bool SupportsPremultiplied() const { return premultipliedSupported_; }
    /// Number of geometry calls issued since the last BeginFrame (to check batching).
    int GeometryCallsThisFrame() const { return geometryCalls_; }
    /// The SDL renderer, for code that needs SDL directly (screenshots of the whole window).
    SDL_Renderer* Handle() const { return renderer_; }

private:
    class Host;
    struct TargetLevel {
        SDL_Texture* texture = nullptr; // null: the window
        RectI size;
        std::vector<RectI> clips;
    };

    SdlRenderer(SDL_Renderer* renderer, std::string name);
    void Add(uint64_t textureId, SDL_Texture* texture, const Quad& quad, BlendMode mode, bool premultipliedData);
    void Add(const QuadBatch::Key& key, SDL_Texture* texture, const Quad& quad, bool premultipliedData);
    void Flush();
    void FlushOpaqueFills();
    void ApplyClip();
    int SdlBlend(BlendMode mode) const;
    TargetLevel& Top() { return targets_.back(); }
    const TargetLevel& Top() const { return targets_.back(); }

    SDL_Renderer* renderer_ = nullptr;
    std::string name_;
    std::shared_ptr<Host> host_;
    QuadBatch batch_;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<TargetLevel> targets_;
    bool premultipliedSupported_ = false;
    bool warnedPremultiplied_ = false;
    int premultipliedBlend_ = 0;
    int geometryCalls_ = 0;
};

} // namespace platform
