#pragma once
// PieceAtlas: every piece image of a puzzle packed into a few large pages, so the renderer uploads
// a handful of textures instead of one per piece. Pieces are baked straight into their slots;
// no piece is kept anywhere else.

#include <cstddef>
#include <vector>

#include "pieceimage/PixelView.h"
#include "platform/render/Image.h"

namespace pellamo {

/// Where one piece lives: its page, its pixel rectangle there and the same rectangle as texture
/// coordinates (0…1, v down as the page's rows).
struct AtlasSlot {
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class PieceAtlas {
public:
    /// Largest page side used unless asked otherwise; safe on every phone GPU.
    static constexpr int kDefaultPageSize = 2048;

    /// An empty atlas with no slots.
    PieceAtlas() = default;
    /// Lays out `count` transparent slots of pieceWidth × pieceHeight on as few pages of at most
    /// maxPageSize a side as hold them (a piece larger than that gets a page of its own size);
    /// the last page is trimmed to what it holds.
    PieceAtlas(int count, int pieceWidth, int pieceHeight, int maxPageSize = kDefaultPageSize);

    PieceAtlas(PieceAtlas&&) noexcept = default;
    PieceAtlas& operator=(PieceAtlas&&) noexcept = default;

    /// Gives the atlas the layout of PieceAtlas(count, pieceWidth, pieceHeight, maxPageSize),
    /// keeping its page buffers when it already has that layout (a replay or next puzzle of the
    /// same size bakes into the same memory). Old pixels stay until they are baked over.
    void Reshape(int count, int pieceWidth, int pieceHeight, int maxPageSize = kDefaultPageSize);

    /// Number of slots (one per piece, index x + y · columns when baked by PieceBaker::BakeAll).
    int SlotCount() const { return static_cast<int>(slots_.size()); }
    /// Slot `index`, which must be in [0, SlotCount()).
    const AtlasSlot& Slot(int index) const { return slots_[static_cast<std::size_t>(index)]; }
    /// Number of pages.
    int PageCount() const { return static_cast<int>(pages_.size()); }
    /// Page `index` (straight RGBA); empty after ReleasePages.
    const platform::Image& Page(int index) const { return pages_[static_cast<std::size_t>(index)]; }
    /// A writable window onto slot `index` of its page; invalid after ReleasePages.
    PixelView SlotView(int index);
    /// A copy of the piece in slot `index` as an image of its own (for tests and one-off uses).
    platform::Image CopySlot(int index) const;
    /// Bytes held by all pages.
    std::size_t ByteSize() const;
    /// Frees the page pixels (slots stay) once the renderer holds them as textures.
    void ReleasePages();
    /// Frees the pixels of page `index` alone (uploading page by page keeps one page twice at
    /// most); the next Reshape lays out new pages.
    void ReleasePage(int index);

private:
    std::vector<platform::Image> pages_;
    std::vector<AtlasSlot> slots_;
    int pieceWidth_ = 0;
    int pieceHeight_ = 0;
    int maxPageSize_ = 0;
    bool released_ = false;
};

} // namespace pellamo
