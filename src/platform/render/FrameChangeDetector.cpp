/*
 * Compares each frame's window calls with the previous frame's as they arrive, overwriting that
 * record in place instead of keeping two lists. BeginFrame rewinds next_, the drawing methods hand
 * a Call to Note, and AcceptFrame turns the collected differences into one answer and rewinds
 * again. While a render target is pushed, draws go to the inner renderer and are not noted.
 */
#include "platform/render/FrameChangeDetector.h"

#include <atomic>

namespace platform {
namespace {
// Grows with every redraw asked for; each detector remembers the count it has drawn for.
std::atomic<uint64_t> redrawRequests{1};
} // namespace

void FrameChangeDetector::RequestRedraw() {
    redrawRequests.fetch_add(1, std::memory_order_relaxed);
}

bool FrameChangeDetector::AcceptFrame() {
    // Read once, so a request that arrives during this call stays unseen and counts for the next
    // frame.
    const uint64_t requests = redrawRequests.load(std::memory_order_relaxed);
    // The length check catches a frame that only lost calls: 3 equal calls against 5 shown leave
    // differs_ false, yet the picture changed. It has to run before the resize, which evens the
    // two counts.
    const bool changed = differs_ || next_ != shown_.size() || requests != redrawsSeen_;
    shown_.resize(next_);
    redrawsSeen_ = requests;
    next_ = 0;
    differs_ = false;
    return changed;
}

// Overwrites the call at this position of the frame before, noting whether it differed.
void FrameChangeDetector::Note(const Call& call) {
    if (next_ < shown_.size()) {
        if (!(shown_[next_] == call)) differs_ = true, shown_[next_] = call;
    } else {
        differs_ = true;
        shown_.push_back(call);
    }
    ++next_;
}

void FrameChangeDetector::BeginFrame(Color32 clear) {
    next_ = 0;
    differs_ = false;
    targetDepth_ = 0;
    if (drawThrough_) inner_.BeginFrame(clear);
    Call call;
    call.kind = Kind::Begin;
    call.color = clear;
    Note(call);
}

void FrameChangeDetector::Clear(Color32 color) {
    // Draws into a target are real work whatever drawThrough_ says, and they must stay out of the
    // window's record.
    if (targetDepth_ > 0 || drawThrough_) inner_.Clear(color);
    if (targetDepth_ > 0) return;
    Call call;
    call.kind = Kind::Clear;
    call.color = color;
    Note(call);
}

void FrameChangeDetector::DrawQuad(const Texture& texture, const Quad& quad, BlendMode mode) {
    if (targetDepth_ > 0 || drawThrough_) inner_.DrawQuad(texture, quad, mode);
    if (targetDepth_ > 0) return;
    Call call;
    call.mode = mode;
    // A new revision under the same id counts as a difference. The kind is not set here, as a Call
    // starts out as Draw.
    call.revision = texture.Revision();
    call.textureId = texture.Id();
    call.quad = quad;
    Note(call);
}

void FrameChangeDetector::FillQuad(const Quad& quad, BlendMode mode) {
    if (targetDepth_ > 0 || drawThrough_) inner_.FillQuad(quad, mode);
    if (targetDepth_ > 0) return;
    Call call;
    call.kind = Kind::Fill;
    call.mode = mode;
    call.quad = quad;
    Note(call);
}

void FrameChangeDetector::PushClip(const RectI& rect) {
    if (targetDepth_ > 0 || drawThrough_) inner_.PushClip(rect);
    if (targetDepth_ > 0) return;
    Call call;
    call.kind = Kind::PushClip;
    call.rect = rect;
    Note(call);
}

void FrameChangeDetector::PopClip() {
    if (targetDepth_ > 0 || drawThrough_) inner_.PopClip();
    if (targetDepth_ > 0) return;
    Call call;
    call.kind = Kind::PopClip;
    Note(call);
}

Texture FrameChangeDetector::CreateTexture(const Image& image, TextureOptions options) {
    return inner_.CreateTexture(image, options);
}

Texture FrameChangeDetector::CreateRenderTarget(int width, int height) {
    return inner_.CreateRenderTarget(width, height);
}

bool FrameChangeDetector::PushRenderTarget(Texture& target) {
    if (!inner_.PushRenderTarget(target)) return false;
    ++targetDepth_;
    differs_ = true; // the target's pixels change under a texture id that stays the same
    return true;
}

void FrameChangeDetector::PopRenderTarget() {
    // The guard keeps an unmatched pop from taking the depth below zero.
    if (targetDepth_ > 0) --targetDepth_;
    inner_.PopRenderTarget();
}

} // namespace platform
