/*
 * Lays equal-sized slots out on shared pages and gives access to their pixels by slot index. The
 * constructor fixes the whole layout, and Reshape repeats it only if the parameters differ or a
 * page was released. SlotView and CopySlot find a slot's page through the index stored in it, so
 * releasing pixels empties a page but keeps its place in the list.
 */
#include "pieceimage/PieceAtlas.h"

#include <algorithm>
#include <cmath>

namespace pellamo {

PieceAtlas::PieceAtlas(int count, int pieceWidth, int pieceHeight, int maxPageSize)
        : pieceWidth_(pieceWidth), pieceHeight_(pieceHeight), maxPageSize_(maxPageSize) {
    if (count <= 0 || pieceWidth <= 0 || pieceHeight <= 0) return;
    // A piece wider than the page limit divides to 0, so at least one per row is forced.
    const int perRow = std::max(1, maxPageSize / pieceWidth);
    const int perColumn = std::max(1, maxPageSize / pieceHeight);
    const int perPage = perRow * perColumn;
    slots_.reserve(static_cast<std::size_t>(count));
    for (int first = 0; first < count; first += perPage) {
        const int onPage = std::min(perPage, count - first);
        // A near-square page wastes the least; full pages use the whole width.
        const int columns = std::min(perRow, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(onPage)))));
        // Rounds up: 10 slots of 128 × 128 under a 2048 limit take 4 columns and 3 rows, a 512 ×
        // 384 page with two cells spare.
        const int rows = (onPage + columns - 1) / columns;
        const int page = static_cast<int>(pages_.size());
        pages_.emplace_back(columns * pieceWidth, rows * pieceHeight);
        const float pageW = static_cast<float>(columns * pieceWidth);
        const float pageH = static_cast<float>(rows * pieceHeight);
        for (int i = 0; i < onPage; ++i) {
            AtlasSlot slot;
            slot.page = page;
            slot.x = (i % columns) * pieceWidth;
            slot.y = (i / columns) * pieceHeight;
            slot.width = pieceWidth;
            slot.height = pieceHeight;
            // Texture coordinates divide by this page's own size, not the limit: slot 5 of that
            // 512 × 384 page starts at x 128, so u0 is 0.25.
            slot.u0 = static_cast<float>(slot.x) / pageW;
            slot.v0 = static_cast<float>(slot.y) / pageH;
            slot.u1 = static_cast<float>(slot.x + pieceWidth) / pageW;
            slot.v1 = static_cast<float>(slot.y + pieceHeight) / pageH;
            slots_.push_back(slot);
        }
    }
}

void PieceAtlas::Reshape(int count, int pieceWidth, int pieceHeight, int maxPageSize) {
    const bool same = !released_ && SlotCount() == std::max(count, 0) && pieceWidth == pieceWidth_ &&
                      pieceHeight == pieceHeight_ && maxPageSize == maxPageSize_;
    // The new layout is complete before it replaces the old one, so both sets of pages exist
    // briefly; the assignment also resets released_.
    if (!same) *this = PieceAtlas(count, pieceWidth, pieceHeight, maxPageSize);
}

// The window refers to the page's own pixels, so don't keep it across a release or a Reshape that
// changes the layout.
PixelView PieceAtlas::SlotView(int index) {
    const AtlasSlot& slot = Slot(index);
    return PixelView::Of(pages_[static_cast<std::size_t>(slot.page)]).Sub(slot.x, slot.y, slot.width, slot.height);
}

platform::Image PieceAtlas::CopySlot(int index) const {
    const AtlasSlot& slot = Slot(index);
    const platform::Image& page = pages_[static_cast<std::size_t>(slot.page)];
    platform::Image out(slot.width, slot.height);
    // A released page has no pixels to read, so the result keeps the slot's size but receives no
    // copy.
    if (page.Empty()) return out;
    for (int y = 0; y < slot.height; ++y) {
        std::copy_n(&page.At(slot.x, slot.y + y), slot.width, &out.At(0, y));
    }
    return out;
}

std::size_t PieceAtlas::ByteSize() const {
    std::size_t bytes = 0;
    for (const auto& page : pages_) bytes += page.ByteSize();
    return bytes;
}

void PieceAtlas::ReleasePage(int index) {
    if (index < 0 || index >= PageCount()) return;
    pages_[static_cast<std::size_t>(index)] = platform::Image();
    // One released page is enough to make the next Reshape rebuild them all, even for an unchanged
    // layout.
    released_ = true;
}

void PieceAtlas::ReleasePages() {
    for (auto& page : pages_) page = platform::Image();
    released_ = true;
}

} // namespace pellamo
