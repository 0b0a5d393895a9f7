/*
 * Keeps a CPU coverage layer and one texture in step with the pieces that are home, and draws them
 * as a single rectangle. Each frame Sync rebuilds the layer if the board no longer matches it,
 * places or removes the pieces whose state differs, and lets UploadDirty send the changed area.
 * placedCount_ follows the pieces on the layer and decides whether OnDraw draws at all.
 */
#include "board/PuzzleBoardLayerImage.h"

#include <algorithm>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "platform/core/Node.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiDrawContext.h"

namespace pellamo {
namespace {

// The layer never needs more pixels than a phone shows across a board.
constexpr int kMaxLayerSide = 2048;
// Rows painted and sent at a time: the layer's colours never exist whole on the CPU.
constexpr int kUploadStripRows = 64;

} // namespace

void PuzzleBoardLayerImage::Awake() {
    raycastTarget = false;
}

void PuzzleBoardLayerImage::LateUpdate() {
    Sync();
}

// The layer is usable only while all of these equal what Rebuild stored; layer_ is tested first
// because the cut is read through it. The picture is compared by address, not by content.
bool PuzzleBoardLayerImage::MatchesBoard(const JigsawPuzzleControl& board) const {
    return layer_ && atlasRevision_ == board.PieceAtlasRevision() && picture_ == board.puzzleHintTexture().get() &&
           columns_ == board.columnCount() && rows_ == board.rowCount() && layer_->cut() == board.pieceCut();
}

void PuzzleBoardLayerImage::Rebuild(const JigsawPuzzleControl& board) {
    const platform::Image* picture = board.puzzleHintTexture().get();
    // Each side is capped on its own: a 4096 × 1024 picture gives a 2048 × 1024 layer, which
    // OnDraw stretches over the node.
    const int w = picture && !picture->Empty() ? std::min(picture->Width(), kMaxLayerSide) : 1024;
    const int h = picture && !picture->Empty() ? std::min(picture->Height(), kMaxLayerSide) : 1024;
    if (layer_ && layer_->Width() == w && layer_->Height() == h && columns_ == board.columnCount() &&
        rows_ == board.rowCount() && layer_->cut() == board.pieceCut()) {
        layer_->Clear(); // same size: reuse the buffers
    } else {
        layer_.emplace(w, h, board.columnCount(), board.rowCount(), board.pieceCut());
    }
    atlasRevision_ = board.PieceAtlasRevision();
    picture_ = picture;
    columns_ = board.columnCount();
    rows_ = board.rowCount();
    // The layer is empty now, so the Sync that called this places the home pieces again.
    placedCount_ = 0;
}

void PuzzleBoardLayerImage::Sync() {
    const JigsawPuzzleControl* board = puzzleControl.Get();
    if (!board || board->PuzzlePartCount() == 0 || !board->puzzleHintTexture()) {
        layer_.reset();
        // texture_ stays allocated; the zero count keeps OnDraw from showing its old pixels.
        placedCount_ = 0;
        return;
    }
    if (!MatchesBoard(*board)) Rebuild(*board);
    int homes = 0;
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < columns_; ++x)
            if (const JigsawPuzzlePart* p = board->puzzleParts(x, y); p && p->state() == JigsawPuzzlePart::State::Home)
                ++homes;
    if (homes == 0 && placedCount_ > 0) {
        layer_->Clear(); // everything left home at once (the drop-down): no need to subtract
        placedCount_ = 0;
    }
    for (int y = 0; y < rows_ && (homes > 0 || placedCount_ > 0); ++y) {
        for (int x = 0; x < columns_; ++x) {
            const JigsawPuzzlePart* p = board->puzzleParts(x, y);
            const bool home = p && p->state() == JigsawPuzzlePart::State::Home;
            // Only differences are touched, so a frame in which no piece came or went places
            // nothing. The count moves only when the layer reports success.
            if (home == layer_->IsPlaced(x, y)) continue;
            if (home && layer_->Place(x, y, p->puzzlePartLocks)) ++placedCount_;
            if (!home && p && layer_->Remove(x, y, p->puzzlePartLocks)) --placedCount_;
        }
    }
    UploadDirty(*board->puzzleHintTexture());
}

void PuzzleBoardLayerImage::UploadDirty(const platform::Image& picture) {
    LayerRect dirty = layer_->DirtyRect();
    if (dirty.Empty()) return;
    platform::Renderer* renderer = platform::UiContext::GetRenderer();
    // Returning before ClearDirty keeps the rectangle, so a later Sync can still send it.
    if (!renderer) return;
    if (!texture_ || texture_->Width() != layer_->Width() || texture_->Height() != layer_->Height()) {
        platform::TextureOptions options;
        options.premultiplied = true;
        texture_ = std::make_unique<platform::Texture>(
            renderer->CreateTexture(platform::Image(layer_->Width(), layer_->Height()), options));
        // A fresh texture holds none of the earlier pieces, so the whole layer is sent, not just
        // the latest change.
        dirty = {0, 0, layer_->Width(), layer_->Height()};
    }
    // A dirty height of 150 goes out as strips of 64, 64 and 22 rows.
    for (int y = dirty.y; y < dirty.y + dirty.height; y += kUploadStripRows) {
        const LayerRect strip{dirty.x, y, dirty.width, std::min(kUploadStripRows, dirty.y + dirty.height - y)};
        layer_->PaintRect(picture, strip, strip_);
        texture_->Update(strip_, platform::RectI{0, 0, strip.width, strip.height}, strip.x, strip.y);
    }
    layer_->ClearDirty();
}

bool PuzzleBoardLayerImage::IsOnLayer(const JigsawPuzzlePart& part) const {
    const JigsawPuzzleControl* board = puzzleControl.Get();
    // An outdated layer may still have another puzzle's piece placed at the same cell, so the
    // answer is false until Sync has rebuilt it.
    if (!layer_ || !texture_ || !board || !MatchesBoard(*board)) return false;
    return part.ColumnCount == columns_ && part.RowCount == rows_ && layer_->IsPlaced(part.posX, part.posY);
}

void PuzzleBoardLayerImage::OnDraw(platform::UiDrawContext& ctx) const {
    if (!texture_ || !texture_->Valid() || placedCount_ == 0) return;
    ctx.DrawRect(node(), texture_.get(), node().rect(), {0, 0, 1, 1}, drawColor(), platform::BlendMode::Premultiplied);
}

std::size_t PuzzleBoardLayerImage::ByteSize() const {
    std::size_t bytes = 0;
    if (layer_) {
        bytes += static_cast<std::size_t>(layer_->Width()) * layer_->Height() * BoardLayer::kBytesPerPixel;
        bytes += strip_.ByteSize();
    }
    if (texture_) bytes += static_cast<std::size_t>(texture_->Width()) * texture_->Height() * 4;
    return bytes;
}

} // namespace pellamo
