#include "board/PuzzlePieceTextures.h"

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "pieceimage/PieceHighlight.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiContext.h"

namespace pellamo {
namespace {

std::size_t TextureBytes(const platform::Texture& t) {
    return static_cast<std::size_t>(t.Width()) * static_cast<std::size_t>(t.Height()) * 4;
}

} // namespace

void PuzzlePieceTextures::LateUpdate() {
    Sync();
}

void PuzzlePieceTextures::Sync() {
    JigsawPuzzleControl* board = puzzleControl.Get();
    if (!board) return;
    platform::Renderer* renderer = platform::UiContext::GetRenderer();
    if (!renderer) return;
    SyncAtlas(*renderer, *board);
    if (!board->pieceAtlas()) return;
    PrepareHighlights(*board);
    for (int y = 0; y < rows_; ++y) {
        for (int x = 0; x < columns_; ++x) {
            JigsawPuzzlePart* part = board->puzzleParts(x, y);
            if (!part) continue;
            PieceEntry& entry = entries_[static_cast<std::size_t>(x + y * columns_)];
            SyncPiece(*renderer, *board, *part, entry);
        }
    }
}

bool PuzzlePieceTextures::NeedsHighlight(const JigsawPuzzlePart& part, const PieceEntry& entry) {
    return part.UsesHighlight() && (entry.highlightSlot < 0 || entry.highlightRevision != part.ImageRevision());
}

// A restore lifts hundreds of pieces in one frame, and each lifted piece wants its bevelled
// image: the bevels whose plain pixels are still on the CPU are made on the bake threads at once,
// and the loop of Sync only stores them.
void PuzzlePieceTextures::PrepareHighlights(JigsawPuzzleControl& board) {
    std::vector<JigsawPuzzlePart*> wanted;
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < columns_; ++x) {
            JigsawPuzzlePart* part = board.puzzleParts(x, y);
            if (!part || !NeedsHighlight(*part, entries_[static_cast<std::size_t>(x + y * columns_)])) continue;
            const PieceAtlas* atlas = part->ImageAtlas();
            if (atlas && part->ImageSlot() < atlas->SlotCount() &&
                !atlas->Page(atlas->Slot(part->ImageSlot()).page).Empty())
                wanted.push_back(part);
        }
    if (wanted.size() < 2) return; // one piece lifted by a finger is made where it is stored
    prepared_.resize(entries_.size());
    board.pieceBaker().ParallelFor(static_cast<int>(wanted.size()), [&](int i, int) {
        const JigsawPuzzlePart& part = *wanted[static_cast<std::size_t>(i)];
        platform::Image& image = prepared_[static_cast<std::size_t>(part.posX + part.posY * columns_)];
        image = part.ImageAtlas()->CopySlot(part.ImageSlot());
        PieceHighlight::Apply(PixelView::Of(image));
    });
}

void PuzzlePieceTextures::ResetForAtlas(JigsawPuzzleControl& board) {
    for (auto& page : pages_)
        if (page) spare_.push_back(std::move(page));
    pages_.clear();
    entries_.clear();
    prepared_.clear();
    columns_ = board.columnCount();
    rows_ = board.rowCount();
    entries_.resize(static_cast<std::size_t>(columns_ * rows_));
    atlasRevision_ = board.PieceAtlasRevision();
    const PieceAtlas* atlas = board.pieceAtlas();
    pages_.resize(atlas ? static_cast<std::size_t>(atlas->PageCount()) : 0);
    nextPage_ = 0;
    highlights_.Reset(atlas && atlas->SlotCount() > 0 ? atlas->Slot(0).width : 1,
                      atlas && atlas->SlotCount() > 0 ? atlas->Slot(0).height : 1);
}

void PuzzlePieceTextures::SyncAtlas(platform::Renderer& renderer, JigsawPuzzleControl& board) {
    PieceAtlas* atlas = board.pieceAtlas();
    if (!atlas) {
        if (atlasRevision_ != 0) {
            pages_.clear();
            spare_.clear();
            entries_.clear();
            columns_ = rows_ = nextPage_ = 0;
            atlasRevision_ = 0;
        }
        return;
    }
    if (board.PieceAtlasRevision() != atlasRevision_ || board.columnCount() != columns_ || board.rowCount() != rows_) {
        // The frame that baked the atlas has done enough: its pages go up from the next one.
        ResetForAtlas(board);
        return;
    }
    if (!PagesUploaded()) UploadNextPage(renderer, board);
}

// A texture left by the last atlas with this size (its pixels are all written over), or null.
std::unique_ptr<platform::Texture> PuzzlePieceTextures::SpareTexture(int width, int height) {
    for (auto it = spare_.begin(); it != spare_.end(); ++it) {
        if ((*it)->Width() != width || (*it)->Height() != height || !(*it)->Valid()) continue;
        std::unique_ptr<platform::Texture> texture = std::move(*it);
        spare_.erase(it);
        return texture;
    }
    return nullptr;
}

// One page a frame: a new page texture costs the renderer a clear of the whole page before the
// upload, several at once would make one long frame. Each page's CPU pixels are freed once it is
// on the GPU, so the pixels are held twice for one page at most; pieces rebaked later bake into
// images of their own.
void PuzzlePieceTextures::UploadNextPage(platform::Renderer& renderer, JigsawPuzzleControl& board) {
    PieceAtlas& atlas = *board.pieceAtlas();
    const int index = nextPage_;
    const platform::Image& pixels = atlas.Page(index);
    std::unique_ptr<platform::Texture> texture = SpareTexture(pixels.Width(), pixels.Height());
    if (!texture || !texture->Update(pixels))
        texture = std::make_unique<platform::Texture>(renderer.CreateTexture(pixels));
    pages_[static_cast<std::size_t>(index)] = std::move(texture);
    atlas.ReleasePage(index);
    ++nextPage_;
    // The page just uploaded holds every piece of it baked so far.
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < columns_; ++x)
            if (JigsawPuzzlePart* part = board.puzzleParts(x, y); part && part->ImageAtlas() == &atlas &&
                                                                  part->ImageSlot() < atlas.SlotCount() &&
                                                                  atlas.Slot(part->ImageSlot()).page == index)
                entries_[static_cast<std::size_t>(x + y * columns_)].revision = part->ImageRevision();
    if (!PagesUploaded()) return;
    spare_.clear(); // sizes the new atlas did not use
}

void PuzzlePieceTextures::SyncPiece(platform::Renderer& renderer, JigsawPuzzleControl& board, JigsawPuzzlePart& part,
                                    PieceEntry& entry) {
    const PieceAtlas* atlas = part.ImageAtlas();
    if (atlas && atlas == board.pieceAtlas()) {
        entry.own.reset();
        const AtlasSlot& slot = atlas->Slot(part.ImageSlot());
        // A page still waiting for its upload sends the piece with it.
        if (entry.revision != part.ImageRevision() && slot.page < nextPage_) {
            // Rebaked in place: send just its slot again.
            if (!atlas->Page(slot.page).Empty())
                pages_[static_cast<std::size_t>(slot.page)]->Update(
                    atlas->Page(slot.page), platform::RectI{slot.x, slot.y, slot.width, slot.height}, slot.x, slot.y);
            entry.revision = part.ImageRevision();
        }
    } else if (atlas && (!entry.own || entry.revision != part.ImageRevision()) && !atlas->Page(0).Empty()) {
        entry.own = std::make_unique<platform::Texture>(renderer.CreateTexture(atlas->Page(0)));
        entry.revision = part.ImageRevision();
    }
    SyncHighlight(renderer, board, part, entry);
}

void PuzzlePieceTextures::SyncHighlight(platform::Renderer& renderer, JigsawPuzzleControl& board,
                                        JigsawPuzzlePart& part, PieceEntry& entry) {
    if (!part.UsesHighlight()) {
        if (entry.highlightSlot >= 0) highlights_.Free(entry.highlightSlot);
        entry.highlightSlot = -1;
        return;
    }
    if (!NeedsHighlight(part, entry)) return;
    const auto index = static_cast<std::size_t>(part.posX + part.posY * columns_);
    if (index < prepared_.size() && !prepared_[index].Empty()) {
        std::swap(scratch_, prepared_[index]);
        prepared_[index] = platform::Image();
    } else {
        PlainPixels(board, part, scratch_);
        if (scratch_.Empty()) return;
        PieceHighlight::Apply(PixelView::Of(scratch_));
    }
    if (entry.highlightSlot < 0 || !highlights_.Restore(entry.highlightSlot, scratch_))
        entry.highlightSlot = highlights_.Store(renderer, scratch_);
    entry.highlightRevision = part.ImageRevision();
}

void PuzzlePieceTextures::PlainPixels(JigsawPuzzleControl& board, const JigsawPuzzlePart& part, platform::Image& out) {
    const PieceAtlas* atlas = part.ImageAtlas();
    if (atlas && part.ImageSlot() < atlas->SlotCount() && !atlas->Page(atlas->Slot(part.ImageSlot()).page).Empty()) {
        out = atlas->CopySlot(part.ImageSlot());
        return;
    }
    // The atlas pages were freed after upload: bake this one piece again from the picture.
    if (!part.puzzleTexture) {
        out = platform::Image();
        return;
    }
    const PieceBakeRequest request{
        part.posX,       part.posY, part.ColumnCount, part.RowCount, part.puzzlePartLocks, board.PieceMinSide(),
        board.pieceCut()};
    board.pieceBaker().BakeInto(*part.puzzleTexture, request, out);
}

// Guards the index into entries_: a piece cut for another grid size, or with a cell outside the
// grid, gets null. With 4 columns, the piece at (2, 1) is entry 2 + 1 * 4 = 6.
const PuzzlePieceTextures::PieceEntry* PuzzlePieceTextures::EntryOf(const JigsawPuzzlePart& part) const {
    if (part.ColumnCount != columns_ || part.RowCount != rows_) return nullptr;
    if (part.posX < 0 || part.posY < 0 || part.posX >= columns_ || part.posY >= rows_) return nullptr;
    return &entries_[static_cast<std::size_t>(part.posX + part.posY * columns_)];
}

PuzzlePieceTextures::Source PuzzlePieceTextures::Lookup(const JigsawPuzzlePart& part) const {
    const JigsawPuzzleControl* board = puzzleControl.Get();
    if (!board || board->PieceAtlasRevision() != atlasRevision_) return {};
    const PieceEntry* entry = EntryOf(part);
    if (!entry) return {};
    // Until its highlight is stored, a piece that wants one falls through to its plain image
    // instead of vanishing.
    if (part.UsesHighlight() && entry->highlightSlot >= 0) {
        const PieceHighlightPool::Placement p = highlights_.Place(entry->highlightSlot);
        return {p.texture, p.uv};
    }
    return LookupPlain(part);
}

PuzzlePieceTextures::Source PuzzlePieceTextures::LookupPlain(const JigsawPuzzlePart& part) const {
    const JigsawPuzzleControl* board = puzzleControl.Get();
    if (!board || board->PieceAtlasRevision() != atlasRevision_) return {};
    const PieceEntry* entry = EntryOf(part);
    if (!entry) return {};
    if (entry->own) return {entry->own.get(), {0, 0, 1, 1}};
    const PieceAtlas* atlas = part.ImageAtlas();
    if (!atlas || atlas != board->pieceAtlas() || part.ImageSlot() >= atlas->SlotCount()) return {};
    const AtlasSlot& slot = atlas->Slot(part.ImageSlot());
    if (slot.page >= nextPage_) return {}; // not uploaded yet
    return {pages_[static_cast<std::size_t>(slot.page)].get(),
            {slot.u0, slot.v0, slot.u1 - slot.u0, slot.v1 - slot.v0}};
}

std::size_t PuzzlePieceTextures::ByteSize() const {
    std::size_t bytes = highlights_.ByteSize();
    for (const auto& page : pages_)
        if (page) bytes += TextureBytes(*page);
    for (const auto& page : spare_) bytes += TextureBytes(*page);
    for (const auto& entry : entries_)
        if (entry.own) bytes += TextureBytes(*entry.own);
    const JigsawPuzzleControl* board = puzzleControl.Get();
    if (board && board->pieceAtlas()) bytes += board->pieceAtlas()->ByteSize();
    return bytes;
}

} // namespace pellamo
