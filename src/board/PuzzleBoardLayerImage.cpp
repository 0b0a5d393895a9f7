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

} // namespace

void PuzzleBoardLayerImage::Awake() { raycastTarget = false; }

void PuzzleBoardLayerImage::LateUpdate() { Sync(); }

bool PuzzleBoardLayerImage::MatchesBoard(const JigsawPuzzleControl& board) const {
    return layer_ && atlasRevision_ == board.PieceAtlasRevision() && picture_ == board.puzzleHintTexture().get() &&
           columns_ == board.columnCount() && rows_ == board.rowCount();
}

void PuzzleBoardLayerImage::Rebuild(const JigsawPuzzleControl& board) {
    const platform::Image* picture = board.puzzleHintTexture().get();
    const int w = picture && !picture->Empty() ? std::min(picture->Width(), kMaxLayerSide) : 1024;
    const int h = picture && !picture->Empty() ? std::min(picture->Height(), kMaxLayerSide) : 1024;
    if (layer_ && layer_->Pixels().Width() == w && layer_->Pixels().Height() == h && columns_ == board.columnCount() &&
        rows_ == board.rowCount()) {
        layer_->Clear(); // same size: reuse the buffers
    } else {
        layer_.emplace(w, h, board.columnCount(), board.rowCount());
    }
    atlasRevision_ = board.PieceAtlasRevision();
    picture_ = picture;
    columns_ = board.columnCount();
    rows_ = board.rowCount();
    placedCount_ = 0;
}

void PuzzleBoardLayerImage::Sync() {
    const JigsawPuzzleControl* board = puzzleControl.Get();
    if (!board || board->PuzzlePartCount() == 0 || !board->puzzleHintTexture()) {
        layer_.reset();
        placedCount_ = 0;
        return;
    }
    if (!MatchesBoard(*board)) Rebuild(*board);
    const platform::Image& picture = *board->puzzleHintTexture();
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
            if (home == layer_->IsPlaced(x, y)) continue;
            if (home && layer_->Place(picture, x, y, p->puzzlePartLocks)) ++placedCount_;
            if (!home && p && layer_->Remove(picture, x, y, p->puzzlePartLocks)) --placedCount_;
        }
    }
    UploadDirty();
}

void PuzzleBoardLayerImage::UploadDirty() {
    const LayerRect dirty = layer_->DirtyRect();
    if (dirty.Empty()) return;
    platform::Renderer* renderer = platform::UiContext::GetRenderer();
    if (!renderer) return;
    const platform::Image& pixels = layer_->Pixels();
    if (!texture_ || texture_->Width() != pixels.Width() || texture_->Height() != pixels.Height()) {
        platform::TextureOptions options;
        options.premultiplied = true;
        texture_ = std::make_unique<platform::Texture>(renderer->CreateTexture(pixels, options));
    } else {
        texture_->Update(pixels, platform::RectI{dirty.x, dirty.y, dirty.width, dirty.height}, dirty.x, dirty.y);
    }
    layer_->ClearDirty();
}

bool PuzzleBoardLayerImage::IsOnLayer(const JigsawPuzzlePart& part) const {
    const JigsawPuzzleControl* board = puzzleControl.Get();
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
        const std::size_t pixels = static_cast<std::size_t>(layer_->Pixels().Width()) * layer_->Pixels().Height();
        bytes += pixels * (4 + sizeof(int32_t)); // colours and coverage
    }
    if (texture_) bytes += static_cast<std::size_t>(texture_->Width()) * texture_->Height() * 4;
    return bytes;
}

} // namespace pellamo
