/*
 * Draws quads through SDL's 2D renderer, holding them in batch_ until the key changes or something
 * they depend on is about to change. Add drops what the clip hides, flushes on a new key and
 * appends; Flush sends the run to SDL with batchTexture_, which belongs to the pending run. SDL
 * acts on clears, clips and target switches at once, so methods that make them flush first to keep
 * the drawing order. targets_ is a stack with the window at the bottom, each level having its own
 * clips, and Host lets textures upload and free themselves without overtaking pending quads.
 */
#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/render/Window.h"

namespace platform {

// Flush hands the vertex array to SDL by reinterpret_cast, so size and member offsets must agree;
// a mismatch stops the build instead of scrambling the geometry.
static_assert(sizeof(BatchVertex) == sizeof(SDL_Vertex), "BatchVertex mirrors SDL_Vertex");
static_assert(offsetof(BatchVertex, color) == offsetof(SDL_Vertex, color), "BatchVertex mirrors SDL_Vertex");
static_assert(offsetof(BatchVertex, u) == offsetof(SDL_Vertex, tex_coord), "BatchVertex mirrors SDL_Vertex");

namespace {
// Driver indices depend on how SDL was built, so the driver is looked up by name; -1 means this
// SDL does not have it.
int FindDriver(const char* name) {
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

SDL_Renderer* TryDriver(SDL_Window* window, const char* name, Uint32 flags) {
    const int index = FindDriver(name);
    // Passing -1 on to SDL_CreateRenderer would mean "any driver that fits the flags", not a
    // failure, so a missing driver has to stop here.
    if (index < 0) return nullptr;
    // Target textures are requested for each driver because CreateRenderTarget depends on them.
    return SDL_CreateRenderer(window, index, flags | SDL_RENDERER_TARGETTEXTURE);
}

// Straight alpha from premultiplied: for backends that cannot blend premultiplied colours.
Image Unpremultiplied(const Image& source, RectI rect) {
    // The result holds just the rectangle, starting at its own 0,0, so its row length is rect.w *
    // 4 bytes and not that of the source.
    Image out(rect.w, rect.h);
    for (int y = 0; y < rect.h; ++y)
        for (int x = 0; x < rect.w; ++x) {
            Color32 c = source.At(rect.x + x, rect.y + y);
            // Alpha 0 has no colour to recover and would divide by zero; at 255 both forms are
            // equal.
            if (c.a > 0 && c.a < 255) {
                // Divides by alpha, with half of it added for rounding: red 64 at alpha 128 gives
                // (16320 + 64) / 128 = 128. The cap catches a colour larger than its alpha, such
                // as 200 at 100, which would give 510 and wrap in a byte.
                c.r = static_cast<uint8_t>(std::min(255, (c.r * 255 + c.a / 2) / c.a));
                c.g = static_cast<uint8_t>(std::min(255, (c.g * 255 + c.a / 2) / c.a));
                c.b = static_cast<uint8_t>(std::min(255, (c.b * 255 + c.a / 2) / c.a));
            }
            out.At(x, y) = c;
        }
    return out;
}
} // namespace

// The textures' way back to the renderer; dies with it, which makes surviving textures inert.
class SdlRenderer::Host final : public TextureHost {
public:
    explicit Host(SdlRenderer& owner) : owner_(owner) {}
    bool UploadPixels(Texture& texture, const Image& source, RectI rect, int x, int y) override {
        auto* sdl = static_cast<SDL_Texture*>(texture.Handle());
        // Render targets take their content from drawing only, so uploads into them are refused,
        // as are textures with no handle.
        if (!sdl || targets.count(sdl)) return false;
        // Pending quads were queued against the old pixels, so they are drawn before the update
        // replaces them.
        if (owner_.batchTexture_ == sdl) owner_.Flush();
        const SDL_Rect where{x, y, rect.w, rect.h};
        int result = 0;
        if (texture.Options().premultiplied && !owner_.premultipliedSupported_) {
            const Image straight = Unpremultiplied(source, rect);
            result = SDL_UpdateTexture(sdl, &where, straight.Bytes(), rect.w * 4);
        } else {
            // Points at the rectangle's first pixel but steps by the full image's row length, so a
            // part of a larger image uploads without a copy.
            result = SDL_UpdateTexture(sdl, &where, &source.At(rect.x, rect.y), source.Width() * 4);
        }
        if (result != 0) Log::Error(std::string("Texture upload failed: ") + SDL_GetError());
        return result == 0;
    }
    void ReleaseTexture(Texture& texture) override {
        auto* sdl = static_cast<SDL_Texture*>(texture.Handle());
        if (!sdl) return;
        if (owner_.batchTexture_ == sdl) owner_.Flush();
        // SDL may give a later texture the same address; an entry left behind would make that one
        // pass for a render target.
        targets.erase(sdl);
        SDL_DestroyTexture(sdl);
    }
    std::unordered_set<SDL_Texture*> targets;

private:
    SdlRenderer& owner_;
};

// Software skips the GPU drivers and Gpu never falls back to software; any other choice tries
// opengl, then opengles2, then software. Returns null, after logging, when none could be created.
// The vsync flag reaches only the GPU drivers.
std::unique_ptr<SdlRenderer> SdlRenderer::Create(Window& window, RendererBackend backend, bool vsync) {
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    if (backend != RendererBackend::Software) {
        for (const char* name : {"opengl", "opengles2"}) {
            renderer = TryDriver(window.Handle(), name, SDL_RENDERER_ACCELERATED | sync);
            if (renderer) break;
        }
    }
    if (!renderer && backend != RendererBackend::Gpu) {
        // Draw straight into the window's own pixels: otherwise SDL presents the software frame
        // through a hidden GL renderer, which loads the whole GL driver for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = TryDriver(window.Handle(), "software", SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string("Renderer creation failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, info.name));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string name)
        : renderer_(renderer), name_(std::move(name)), host_(std::make_shared<Host>(*this)) {
    // Computes dst = src + dst * (1 - a), for colour and alpha alike, as the source colour already
    // carries its alpha. A premultiplied 128 at alpha 128 over white gives 128 + 127 = 255.
    premultipliedBlend_ = static_cast<int>(
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    // The software driver refuses custom blend modes; find out once with a probe texture.
    if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        premultipliedSupported_ = SDL_SetTextureBlendMode(probe, static_cast<SDL_BlendMode>(premultipliedBlend_)) == 0;
        SDL_DestroyTexture(probe);
    }
    // The window level has a null texture, which is how OutputRect recognises it and what
    // PopRenderTarget passes to SDL to return to the window. It is never popped.
    targets_.push_back(TargetLevel{});
    Log::Info("Renderer: " + name_);
}

SdlRenderer::~SdlRenderer() {
    host_.reset(); // textures still alive become inert; SDL frees their GPU side below
    SDL_DestroyRenderer(renderer_);
}

RectI SdlRenderer::OutputRect() const {
    if (Top().texture) return Top().size;
    int w = 0, h = 0;
    // The window's size is asked for on each call, so a resize shows at once. If SDL fails, the
    // zeros above remain and the rectangle is empty.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {0, 0, w, h};
}

void SdlRenderer::BeginFrame(Color32 clear) {
    // Quads left from before go to the target they were queued for, before the loop below pops it.
    Flush();
    if (targets_.size() > 1) Log::Warning("Renderer: a render target was still pushed at frame start");
    while (targets_.size() > 1) PopRenderTarget();
    Top().clips.clear();
    ApplyClip();
    // Reset after the flush and the pops, so leftovers of the previous frame are not counted in
    // this one.
    geometryCalls_ = 0;
    Clear(clear);
}

void SdlRenderer::Clear(Color32 color) {
    Flush();
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::DrawQuad(const Texture& texture, const Quad& quad, BlendMode mode) {
    if (!texture.Valid() || !texture.Handle()) return;
    auto* sdl = static_cast<SDL_Texture*>(texture.Handle());
    bool premultipliedData = texture.Options().premultiplied || host_->targets.count(sdl) > 0;
    if (mode == BlendMode::Premultiplied && !premultipliedSupported_) {
        // Uploaded straight already (or a target we cannot convert): blend as straight alpha.
        if (host_->targets.count(sdl) && !warnedPremultiplied_) {
            warnedPremultiplied_ = true;
            Log::Warning("Renderer: premultiplied render targets blend as straight alpha on " + name_);
        }
        mode = BlendMode::Normal;
        premultipliedData = false;
    }
    // The tint is straight, so it is scaled by its alpha only where the blend will not do it. A
    // white tint at alpha 128 becomes 128 in colour too; otherwise a half-faded layer would add
    // its full colour.
    Add(texture.Id(), sdl, quad, mode, premultipliedData && mode == BlendMode::Premultiplied);
}

void SdlRenderer::FillQuad(const Quad& quad, BlendMode mode) {
    // A straight colour blended premultiplied is the same as normal blending of it.
    if (mode == BlendMode::Premultiplied) mode = BlendMode::Normal;
    Add(QuadBatch::FillKey(quad.tint, mode), nullptr, quad, false);
}

void SdlRenderer::Add(uint64_t textureId, SDL_Texture* texture, const Quad& quad, BlendMode mode, bool premultiply) {
    Add(QuadBatch::Key{textureId, mode}, texture, quad, premultiply);
}

void SdlRenderer::Add(const QuadBatch::Key& key, SDL_Texture* texture, const Quad& quad, bool premultiply) {
    if (!Top().clips.empty() && (Top().clips.back().Empty() || QuadBatch::Misses(quad, Top().clips.back())))
        return; // clipped away entirely
    if (batch_.NeedsFlush(key)) Flush();
    // Must follow the flush, which draws the old run with the old texture and then sets this to
    // null.
    batchTexture_ = texture;
    batch_.Add(key, quad, premultiply);
}

int SdlRenderer::SdlBlend(BlendMode mode) const {
    switch (mode) {
    case BlendMode::Normal: return SDL_BLENDMODE_BLEND;
    case BlendMode::Premultiplied: return premultipliedBlend_;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    }
    // Reached only by a value outside the enum; the switch covers the three modes.
    return SDL_BLENDMODE_BLEND;
}

// Opaque fills replace what lies under them. The software driver fills a rectangle of whole
// pixels without blending about seven times faster than the same pair of triangles (a screen's
// background is most of a frame there), and covers the very same pixels; a fill with fractional
// edges stays triangles (coverage ties at pixel centres fall differently), drawn unblended.
void SdlRenderer::FlushOpaqueFills() {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const auto& v = batch_.Vertices();
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // Each quad is four vertices in corner order, so the index list is not needed; quads are drawn
    // one by one in the order they were added.
    for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
        const BatchVertex* c = &v[q];
        // The first form has a horizontal edge from corner 0 to 1, the second a vertical one, as
        // after a quarter turn. Both are upright rectangles.
        const bool axisAligned = (c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x) ||
                                 (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y);
        // Corners 0 and 2 are opposite, so their minimum and maximum give the rectangle even when
        // the quad is mirrored.
        const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
        const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
        // The 1e7 bound keeps the casts to int below in range and also turns away infinities and
        // NaN, for which the comparison is false. An edge at 10.5 fails the floor test and goes to
        // the triangles.
        const bool whole = std::abs(x0) < 1e7f && std::abs(x1) < 1e7f && std::abs(y0) < 1e7f && std::abs(y1) < 1e7f &&
                           x0 == std::floor(x0) && x1 == std::floor(x1) && y0 == std::floor(y0) && y1 == std::floor(y1);
        if (!axisAligned || !whole || x1 <= x0 || y1 <= y0) {
            SDL_RenderGeometry(renderer_, nullptr, reinterpret_cast<const SDL_Vertex*>(c), 4, kIndices, 6);
            continue;
        }
        // One corner's colour will do, since a quad has a single tint.
        SDL_SetRenderDrawColor(renderer_, c[0].color.r, c[0].color.g, c[0].color.b, c[0].color.a);
        const SDL_Rect rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                            static_cast<int>(y1 - y0)};
        SDL_RenderFillRect(renderer_, &rect);
    }
    // The whole run counts as one call however many rectangles it took, which matches the one
    // batch RecordingRenderer counts for it.
    ++geometryCalls_;
    batch_.Clear();
    batchTexture_ = nullptr;
}

void SdlRenderer::Flush() {
    // Callers may flush whenever they like: with nothing pending, no SDL call is made and nothing
    // is counted.
    if (batch_.Empty()) return;
    if (batch_.CurrentKey().opaqueFill && !batchTexture_) {
        FlushOpaqueFills();
        return;
    }
    const auto blend = static_cast<SDL_BlendMode>(SdlBlend(batch_.CurrentKey().mode));
    // SDL_RenderGeometry takes the blend mode from the texture if there is one, and from the
    // renderer's draw state otherwise, so the mode is set where it will be read.
    if (batchTexture_) SDL_SetTextureBlendMode(batchTexture_, blend);
    else SDL_SetRenderDrawBlendMode(renderer_, blend);
    const auto& v = batch_.Vertices();
    const auto& i = batch_.Indices();
    if (SDL_RenderGeometry(renderer_, batchTexture_, reinterpret_cast<const SDL_Vertex*>(v.data()),
                           static_cast<int>(v.size()), i.data(), static_cast<int>(i.size())) != 0) {
        Log::Error(std::string("Renderer: geometry failed: ") + SDL_GetError());
    }
    ++geometryCalls_;
    // The run is dropped even when SDL reported an error, so a failing batch is logged once and
    // not sent again with the next one.
    batch_.Clear();
    batchTexture_ = nullptr;
}

void SdlRenderer::PushClip(const RectI& rect) {
    // Pending quads were accepted under the old clip, so they must reach SDL before it changes.
    Flush();
    auto& clips = Top().clips;
    // Each entry is stored already cut by the one below, so PopClip only has to drop the last and
    // apply what remains.
    clips.push_back(clips.empty() ? RectI::Intersect(rect, OutputRect()) : RectI::Intersect(rect, clips.back()));
    ApplyClip();
}

void SdlRenderer::PopClip() {
    auto& clips = Top().clips;
    if (clips.empty()) {
        Log::Warning("Renderer: PopClip without a matching PushClip");
        return;
    }
    Flush();
    clips.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    const auto& clips = Top().clips;
    // An empty clip is not passed to SDL. While it is on top Add discards every quad, so switching
    // SDL's own clip off lets nothing through.
    if (clips.empty() || clips.back().Empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const RectI& c = clips.back();
    const SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &r);
}

Texture SdlRenderer::CreateTexture(const Image& image, TextureOptions options) {
    if (image.Empty()) return {};
    SDL_Texture* sdl =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.Width(), image.Height());
    if (!sdl) {
        Log::Error(std::string("Texture creation failed: ") + SDL_GetError());
        return {};
    }
    SDL_SetTextureScaleMode(sdl, options.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    // Wrapped before the upload because UploadPixels takes the handle and the premultiplied option
    // from the Texture. A failed upload is logged and the texture is still returned.
    Texture texture(host_, sdl, image.Width(), image.Height(), options);
    if (options.keepPixels) texture.KeepPixels(image);
    host_->UploadPixels(texture, image, {0, 0, image.Width(), image.Height()}, 0, 0);
    return texture;
}

Texture SdlRenderer::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!sdl) {
        Log::Error(std::string("Render target creation failed: ") + SDL_GetError());
        return {};
    }
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
    // Registered before the push below, which accepts only handles found in this set.
    host_->targets.insert(sdl);
    TextureOptions options;
    options.premultiplied = true;
    Texture texture(host_, sdl, width, height, options);
    // A new target's content is undefined until it is cleared. Going through push and pop also
    // draws the caller's pending quads first and afterwards restores the caller's target and clip.
    if (PushRenderTarget(texture)) {
        Clear({0, 0, 0, 0});
        PopRenderTarget();
    }
    return texture;
}

bool SdlRenderer::PushRenderTarget(Texture& target) {
    auto* sdl = static_cast<SDL_Texture*>(target.Handle());
    if (!target.Valid() || !host_->targets.count(sdl)) {
        Log::Error("Renderer: PushRenderTarget needs a render target of this renderer");
        return false;
    }
    // Pending quads belong to the target in force until now. If SDL then refuses the switch,
    // targets_ is unchanged and the caller must not pop.
    Flush();
    if (SDL_SetRenderTarget(renderer_, sdl) != 0) {
        Log::Error(std::string("Renderer: cannot draw into the target: ") + SDL_GetError());
        return false;
    }
    targets_.push_back(TargetLevel{sdl, {0, 0, target.Width(), target.Height()}, {}});
    ApplyClip();
    return true;
}

void SdlRenderer::PopRenderTarget() {
    if (targets_.size() <= 1) {
        Log::Warning("Renderer: PopRenderTarget without a matching PushRenderTarget");
        return;
    }
    // Has to run while SDL still draws into the level being left; after the switch its quads would
    // land in the one below.
    Flush();
    targets_.pop_back();
    SDL_SetRenderTarget(renderer_, Top().texture);
    ApplyClip();
}

Image SdlRenderer::ReadPixels() {
    // Quads still waiting in the batch would be absent from the picture.
    Flush();
    const RectI size = OutputRect();
    Image image(size.w, size.h);
    if (image.Empty()) return image;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.Bytes(), size.w * 4) != 0) {
        Log::Error(std::string("Renderer: reading pixels failed: ") + SDL_GetError());
        return {};
    }
    return image;
}

void SdlRenderer::Present() {
    // Sends the last run to its own target before leftover targets are popped, so that SDL is back
    // on the window when it presents.
    Flush();
    if (targets_.size() > 1) Log::Warning("Renderer: a render target was still pushed at Present");
    while (targets_.size() > 1) PopRenderTarget();
    SDL_RenderPresent(renderer_);
}

} // namespace platform
