#pragma once
// PuzzlePieceTextures: the GPU side of the board's piece images. After layout each frame it
// uploads a new piece atlas as a few page textures (once per puzzle) and then frees the atlas's
// CPU pages, so every piece image is held once. The pages go up one a frame, starting the frame
// after the bake, into the last puzzle's textures where they are of the same size, so neither a
// new board nor a restore makes one long frame. It gives the pieces that are dragged or lie loose
// their bevel-highlighted image in a small shared pool, and takes it back when they settle. The
// piece graphics ask it where their image is.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/PieceHighlightPool.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"

namespace platform {
class Renderer;
}

namespace pellamo {

class JigsawPuzzleControl;
class JigsawPuzzlePart;

class PuzzlePieceTextures : public platform::Component {
public:
    /// A texture and the part of it that shows one piece image.
    struct Source {
        const platform::Texture* texture = nullptr; ///< null: nothing to draw yet
        platform::RectF uv;
    };

    /// The board whose pieces are drawn (scene data).
    platform::Ref<JigsawPuzzleControl> puzzleControl;

    /// Where `part`'s image is now: the highlighted one while it uses the highlight, else its
    /// plain image. A piece not uploaded yet (or no renderer) answers a null texture.
    Source Lookup(const JigsawPuzzlePart& part) const;
    /// Where `part`'s plain image is, whether or not it uses the highlight now (same rules).
    Source LookupPlain(const JigsawPuzzlePart& part) const;

    /// Brings the textures up to date with the board now (LateUpdate does this every frame).
    void Sync();

    /// Bytes of every piece image now held: atlas pages on the GPU and, while not yet freed, on
    /// the CPU, pieces with atlases of their own, and the highlight pool.
    std::size_t ByteSize() const;
    /// Number of page textures of the current atlas uploaded so far.
    int PageTextureCount() const { return nextPage_; }
    /// True once every page of the current atlas is on the GPU (or there is no atlas).
    bool PagesUploaded() const { return nextPage_ == static_cast<int>(pages_.size()); }
    /// Number of pieces holding a highlighted image now.
    int HighlightCount() const { return highlights_.UsedCount(); }

protected:
    void LateUpdate() override;

private:
    struct PieceEntry {
        uint64_t revision = 0;  // image revision uploaded
        int highlightSlot = -1; // slot in the pool, or -1
        uint64_t highlightRevision = 0;
        std::unique_ptr<platform::Texture> own; // a piece baked outside the board atlas
    };

    void SyncAtlas(platform::Renderer& renderer, JigsawPuzzleControl& board);
    void UploadNextPage(platform::Renderer& renderer, JigsawPuzzleControl& board);
    std::unique_ptr<platform::Texture> SpareTexture(int width, int height);
    void SyncPiece(platform::Renderer& renderer, JigsawPuzzleControl& board, JigsawPuzzlePart& part, PieceEntry& entry);
    static bool NeedsHighlight(const JigsawPuzzlePart& part, const PieceEntry& entry);
    void PrepareHighlights(JigsawPuzzleControl& board);
    void SyncHighlight(platform::Renderer& renderer, JigsawPuzzleControl& board, JigsawPuzzlePart& part,
                       PieceEntry& entry);
    void PlainPixels(JigsawPuzzleControl& board, const JigsawPuzzlePart& part, platform::Image& out);
    const PieceEntry* EntryOf(const JigsawPuzzlePart& part) const;
    void ResetForAtlas(JigsawPuzzleControl& board);

    uint64_t atlasRevision_ = 0; // board atlas the pages show
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::unique_ptr<platform::Texture>> pages_; // null until uploaded
    int nextPage_ = 0;                                      // pages below it are uploaded
    std::vector<std::unique_ptr<platform::Texture>> spare_; // the last atlas's pages, for reuse
    std::vector<PieceEntry> entries_;                       // index x + y · columns
    PieceHighlightPool highlights_;
    platform::Image scratch_;
    std::vector<platform::Image> prepared_; // bevelled images made on the bake threads this frame
};

} // namespace pellamo
