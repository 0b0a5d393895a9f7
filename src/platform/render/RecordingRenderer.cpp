/*
 * Turns renderer calls into Command entries on one growing list and draws nothing. Record stamps
 * each entry with the clip and target on top of targets_, so a method that changes that stack does
 * so before recording and its entry shows the new state. Beside the list, batchOpen_ and lastKey_
 * imitate the real renderer's batching: a change of clip or target, a clear, a read or a present
 * ends the run. Textures report uploads and releases back through Host.
 */
#include "platform/render/RecordingRenderer.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

// Counts uploads and releases so tests see texture traffic and leaks.
class RecordingRenderer::Host final : public TextureHost {
public:
    explicit Host(RecordingRenderer& owner) : owner_(owner) {}
    bool UploadPixels(Texture& texture, const Image&, RectI, int, int) override {
        Command c;
        c.kind = Kind::Upload;
        c.textureId = texture.Id();
        owner_.Record(c);
        return true;
    }
    // Lowers the count that CreateTexture and CreateRenderTarget raised. Dropping the id makes
    // PushRenderTarget refuse it from then on; for an ordinary texture the erase finds nothing.
    void ReleaseTexture(Texture& texture) override {
        --owner_.liveTextures_;
        auto& ids = owner_.renderTargets_;
        ids.erase(std::remove(ids.begin(), ids.end(), texture.Id()), ids.end());
    }

private:
    RecordingRenderer& owner_;
};

RecordingRenderer::RecordingRenderer(int width, int height) : host_(std::make_shared<Host>(*this)) {
    // The window is the bottom level, with id 0. The other methods read targets_.back() without a
    // check, so this level must stay.
    targets_.push_back(TargetLevel{0, {0, 0, width, height}, {}, {}});
}

RecordingRenderer::~RecordingRenderer() {
    // host_ is the first member declared and would otherwise be destroyed last; resetting it here
    // drops it while the lists and counters that Host touches still exist.
    host_.reset();
}

RectI RecordingRenderer::OutputRect() const {
    return targets_.back().size;
}

void RecordingRenderer::SetOutputSize(int width, int height) {
    // Resizes the window level even while a render target is pushed. Clips already on the stack
    // keep the size they were cut to.
    targets_.front().size = {0, 0, width, height};
}

bool RecordingRenderer::ClippedAway(const Quad& quad) const {
    const auto& clips = targets_.back().clips;
    return !clips.empty() && (clips.back().Empty() || QuadBatch::Misses(quad, clips.back()));
}

// Looking at the last clip is enough, because PushClip stores it already cut by those below.
RectI RecordingRenderer::EffectiveClip() const {
    const auto& top = targets_.back();
    return top.clips.empty() ? top.size : top.clips.back();
}

void RecordingRenderer::Record(Command command) {
    command.clip = EffectiveClip();
    command.target = targets_.back().id;
    commands_.push_back(command);
}

void RecordingRenderer::CountBatch(uint64_t textureId, BlendMode mode) {
    CountBatch(QuadBatch::Key{textureId, mode});
}

void RecordingRenderer::CountBatch(const QuadBatch::Key& key) {
    // Draws with keys A, A, B, A and nothing in between count as 3 batches, since only neighbours
    // can share one.
    if (!batchOpen_ || !(key == lastKey_)) ++batches_;
    batchOpen_ = true;
    lastKey_ = key;
}

void RecordingRenderer::BeginFrame(Color32 clear) {
    // Drops render targets left pushed before anything is recorded, so the entry carries the
    // window's id and full rectangle. Earlier commands stay in the list; only the batch count
    // starts again.
    targets_.resize(1);
    targets_.back().clips.clear();
    batches_ = 0;
    batchOpen_ = false;
    Command c;
    c.kind = Kind::BeginFrame;
    c.color = clear;
    targets_.back().lastClear = clear;
    Record(c);
}

void RecordingRenderer::Clear(Color32 color) {
    batchOpen_ = false;
    targets_.back().lastClear = color;
    Command c;
    c.kind = Kind::Clear;
    c.color = color;
    Record(c);
}

void RecordingRenderer::DrawQuad(const Texture& texture, const Quad& quad, BlendMode mode) {
    if (!texture.Valid()) return;
    // A quad outside the clip leaves lastKey_ alone: A, a clipped B, then A is still one batch,
    // though all three are recorded.
    if (!ClippedAway(quad)) CountBatch(texture.Id(), mode);
    Command c;
    c.kind = Kind::Draw;
    c.textureId = texture.Id();
    c.quad = quad;
    c.mode = mode;
    c.color = quad.tint;
    Record(c);
}

void RecordingRenderer::FillQuad(const Quad& quad, BlendMode mode) {
    // As the real renderer: premultiplied blending of a straight colour is normal blending.
    if (!ClippedAway(quad))
        CountBatch(QuadBatch::FillKey(quad.tint, mode == BlendMode::Premultiplied ? BlendMode::Normal : mode));
    Command c;
    c.kind = Kind::Fill;
    c.quad = quad;
    // The entry keeps the mode the caller passed; only the batch key above had it replaced.
    c.mode = mode;
    c.color = quad.tint;
    Record(c);
}

void RecordingRenderer::PushClip(const RectI& rect) {
    batchOpen_ = false;
    auto& top = targets_.back();
    // The intersection is worked out before the push, so it uses the previous clip or, for the
    // first one, the whole target. On a 1080-wide window, x 1000 with width 200 is stored with
    // width 80.
    top.clips.push_back(RectI::Intersect(rect, EffectiveClip()));
    Command c;
    c.kind = Kind::PushClip;
    Record(c);
}

void RecordingRenderer::PopClip() {
    auto& top = targets_.back();
    if (top.clips.empty()) {
        Log::Warning("Renderer: PopClip without a matching PushClip");
        return;
    }
    batchOpen_ = false;
    top.clips.pop_back();
    Command c;
    c.kind = Kind::PopClip;
    Record(c);
}

Texture RecordingRenderer::CreateTexture(const Image& image, TextureOptions options) {
    if (image.Empty()) return {};
    Texture texture(host_, nullptr, image.Width(), image.Height(), options);
    // Pixels are kept whatever options.keepPixels says; the null handle above means there is no
    // GPU copy to read.
    texture.KeepPixels(image);
    ++liveTextures_;
    return texture;
}

Texture RecordingRenderer::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    TextureOptions options;
    options.premultiplied = true;
    Texture texture(host_, nullptr, width, height, options);
    ++liveTextures_;
    renderTargets_.push_back(texture.Id());
    return texture;
}

bool RecordingRenderer::PushRenderTarget(Texture& target) {
    if (!target.Valid() ||
        std::find(renderTargets_.begin(), renderTargets_.end(), target.Id()) == renderTargets_.end()) {
        Log::Error("Renderer: PushRenderTarget needs a render target of this renderer");
        return false;
    }
    batchOpen_ = false;
    // The new level starts with no clips and a default lastClear, so the clips of the level below
    // stop applying until the pop, and ReadPixels knows only clears made since this push.
    targets_.push_back(TargetLevel{target.Id(), {0, 0, target.Width(), target.Height()}, {}, {}});
    Command c;
    c.kind = Kind::PushTarget;
    c.textureId = target.Id();
    Record(c);
    return true;
}

void RecordingRenderer::PopRenderTarget() {
    if (targets_.size() <= 1) {
        Log::Warning("Renderer: PopRenderTarget without a matching PushRenderTarget");
        return;
    }
    batchOpen_ = false;
    targets_.pop_back();
    Command c;
    c.kind = Kind::PopTarget;
    Record(c);
}

Image RecordingRenderer::ReadPixels() {
    batchOpen_ = false;
    Command c;
    c.kind = Kind::ReadPixels;
    Record(c);
    const auto& top = targets_.back();
    return Image(top.size.w, top.size.h, top.lastClear);
}

void RecordingRenderer::Present() {
    batchOpen_ = false;
    // batches_ is left as it is, so the frame's count can still be read until the next BeginFrame.
    targets_.resize(1);
    Command c;
    c.kind = Kind::Present;
    Record(c);
}

std::vector<RecordingRenderer::Command> RecordingRenderer::Draws() const {
    std::vector<Command> out;
    for (const auto& c : commands_)
        if (c.kind == Kind::Draw || c.kind == Kind::Fill) out.push_back(c);
    return out;
}

} // namespace platform
