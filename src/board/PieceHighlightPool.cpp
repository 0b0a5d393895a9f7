/*
 * Hands out fixed-size cells on shared page textures under one running slot number: dividing it by
 * the slots per page gives the page, and the remainder gives the cell, counted row by row. Reset
 * sets the cell size that this arithmetic rests on, so it comes before the first Store and ends
 * the meaning of earlier slot numbers. Freed slots are reused, while pages stay until the next
 * Reset.
 */
#include "board/PieceHighlightPool.h"

#include <algorithm>

#include "platform/render/Renderer.h"

namespace pellamo {

void PieceHighlightPool::Reset(int pieceWidth, int pieceHeight) {
    pages_.clear();
    inUse_.clear();
    used_ = 0;
    pieceWidth_ = std::max(pieceWidth, 1);
    pieceHeight_ = std::max(pieceHeight, 1);
    // A 150 pixel wide piece fits 512 / 150 = 3 times; a 600 pixel one gives 0, raised to 1, and
    // its page then grows beyond kPageSize.
    perRow_ = std::max(1, kPageSize / pieceWidth_);
    perColumn_ = std::max(1, kPageSize / pieceHeight_);
}

bool PieceHighlightPool::AddPage(platform::Renderer& renderer) {
    platform::Image blank(perRow_ * pieceWidth_, perColumn_ * pieceHeight_);
    platform::Texture texture = renderer.CreateTexture(blank);
    if (!texture.Valid()) return false;
    // Held by pointer, so a texture address given out by Place survives growth of the vector.
    pages_.push_back(std::make_unique<platform::Texture>(std::move(texture)));
    inUse_.resize(pages_.size() * static_cast<std::size_t>(SlotsPerPage()), false);
    return true;
}

int PieceHighlightPool::Store(platform::Renderer& renderer, const platform::Image& image) {
    auto freeSlot = std::find(inUse_.begin(), inUse_.end(), false);
    if (freeSlot == inUse_.end()) {
        if (!AddPage(renderer)) return -1;
        // AddPage resized inUse_, which can invalidate the iterator, so the search runs again and
        // finds the new page's first slot.
        freeSlot = std::find(inUse_.begin(), inUse_.end(), false);
    }
    const int slot = static_cast<int>(freeSlot - inUse_.begin());
    inUse_[static_cast<std::size_t>(slot)] = true;
    ++used_;
    // Restore refuses slots not in use, so the slot is marked first; on failure Free takes back
    // both mark and count.
    if (!Restore(slot, image)) {
        Free(slot);
        return -1;
    }
    return slot;
}

bool PieceHighlightPool::Restore(int slot, const platform::Image& image) {
    if (slot < 0 || slot >= static_cast<int>(inUse_.size()) || !inUse_[static_cast<std::size_t>(slot)]) return false;
    // With 3 cells per row and 2 rows, slot 10 is cell 4 of page 1: column 1, row 1.
    const int onPage = slot % SlotsPerPage();
    platform::Texture& page = *pages_[static_cast<std::size_t>(slot / SlotsPerPage())];
    return page.Update(image, (onPage % perRow_) * pieceWidth_, (onPage / perRow_) * pieceHeight_);
}

void PieceHighlightPool::Free(int slot) {
    // Ignoring a slot that is already free keeps used_ from dropping twice.
    if (slot < 0 || slot >= static_cast<int>(inUse_.size()) || !inUse_[static_cast<std::size_t>(slot)]) return;
    inUse_[static_cast<std::size_t>(slot)] = false;
    --used_;
}

PieceHighlightPool::Placement PieceHighlightPool::Place(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(inUse_.size()) || !inUse_[static_cast<std::size_t>(slot)]) return {};
    const int onPage = slot % SlotsPerPage();
    const platform::Texture& page = *pages_[static_cast<std::size_t>(slot / SlotsPerPage())];
    const float w = static_cast<float>(page.Width());
    const float h = static_cast<float>(page.Height());
    const float x = static_cast<float>((onPage % perRow_) * pieceWidth_);
    const float y = static_cast<float>((onPage / perRow_) * pieceHeight_); // NOLINT(bugprone-integer-division): the row
    return {&page, {x / w, y / h, static_cast<float>(pieceWidth_) / w, static_cast<float>(pieceHeight_) / h}};
}

std::size_t PieceHighlightPool::ByteSize() const {
    std::size_t bytes = 0;
    for (const auto& page : pages_)
        bytes += static_cast<std::size_t>(page->Width()) * static_cast<std::size_t>(page->Height()) * 4;
    return bytes;
}

} // namespace pellamo
