#pragma once
// PieceHighlightPool: GPU slots for the highlighted (bevelled) images of the pieces that are
// dragged or lie loose right now. Only those pieces have a second image, made when a piece takes
// the highlight and given back when it drops it, so a puzzle never keeps every piece twice.
// Slots live on a few shared page textures, updated in sub-rectangles (no texture per piece).

#include <memory>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"

namespace platform {
class Renderer;
}

namespace pellamo {

class PieceHighlightPool {
public:
    /// Largest page side; a page holds as many slots as fit. Small, since few pieces are loose
    /// at a time; more pages are added as needed.
    static constexpr int kPageSize = 512;

    /// Where a slot's image lies: its page texture and the slot's uv there.
    struct Placement {
        const platform::Texture* texture = nullptr;
        platform::RectF uv;
    };

    /// Forgets every slot and page and takes slots of pieceWidth × pieceHeight from now on.
    void Reset(int pieceWidth, int pieceHeight);
    /// Stores `image` (pieceWidth × pieceHeight, straight alpha) in a free slot, adding a page
    /// through `renderer` when all are taken; answers the slot, or -1 when the upload failed.
    int Store(platform::Renderer& renderer, const platform::Image& image);
    /// Overwrites slot `slot` with `image`; false when the slot is not in use.
    bool Restore(int slot, const platform::Image& image);
    /// Gives slot `slot` back (unknown slots are ignored).
    void Free(int slot);
    /// The texture and uv of a slot in use (null texture otherwise).
    Placement Place(int slot) const;
    /// Slots in use now.
    int UsedCount() const { return used_; }
    /// Bytes of all page textures (4 per pixel).
    std::size_t ByteSize() const;

private:
    int SlotsPerPage() const { return perRow_ * perColumn_; }
    bool AddPage(platform::Renderer& renderer);

    int pieceWidth_ = 0;
    int pieceHeight_ = 0;
    int perRow_ = 1;
    int perColumn_ = 1;
    std::vector<std::unique_ptr<platform::Texture>> pages_;
    std::vector<bool> inUse_;
    int used_ = 0;
};

} // namespace pellamo
