#pragma once
// PuzzleBoardLayerImage: draws every placed piece at once as one premultiplied texture over the
// puzzle root. After layout each frame it adds pieces that went home to its BoardLayer and takes
// away pieces that left home, then sends only the changed rectangle to the texture. Neighbouring
// coverages add up to exactly one, so a finished board shows the picture with no seam, where
// separate alpha-blended pieces would leave faint lines along the cuts.
//
// The node must cover the puzzle root exactly (same centre and size) and sit under the loose
// pieces in draw order.

#include <cstdint>
#include <memory>
#include <optional>

#include "pieceimage/BoardLayer.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace pellamo {

class JigsawPuzzleControl;
class JigsawPuzzlePart;

class PuzzleBoardLayerImage : public platform::Graphic {
public:
    /// The board whose placed pieces are drawn (scene data).
    platform::Ref<JigsawPuzzleControl> puzzleControl;

    /// True when `part` is drawn by this layer now (so its own image must not draw).
    bool IsOnLayer(const JigsawPuzzlePart& part) const;
    /// Brings the layer and its texture up to date with the board (LateUpdate does this).
    void Sync();
    /// The CPU layer (the placed pieces' coverage), or null before a grid exists.
    const BoardLayer* Layer() const { return layer_ ? &*layer_ : nullptr; }
    /// Bytes of the layer's coverage and upload strip plus its texture.
    std::size_t ByteSize() const;

    void OnDraw(platform::UiDrawContext& ctx) const override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool MatchesBoard(const JigsawPuzzleControl& board) const;
    void Rebuild(const JigsawPuzzleControl& board);
    void UploadDirty(const platform::Image& picture);

    std::optional<BoardLayer> layer_;
    uint64_t atlasRevision_ = 0;
    const platform::Image* picture_ = nullptr;
    int columns_ = 0;
    int rows_ = 0;
    int placedCount_ = 0;
    std::unique_ptr<platform::Texture> texture_;
    platform::Image strip_; // the rows being uploaded, painted from the coverage
};

} // namespace pellamo
