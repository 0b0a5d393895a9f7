#pragma once
// PuzzlePieceImage: the graphic of one piece's image element. It draws the piece as a quad from
// the shared piece textures (plain, or bevel-highlighted while dragged or loose), tinted with the
// piece's colour, so all pieces on a page batch into one draw call. A piece the board layer draws
// (placed at home) draws nothing itself and casts no shadow.

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace pellamo {

class JigsawPuzzlePart;
class PuzzleBoardLayerImage;
class PuzzlePieceTextures;

class PuzzlePieceImage : public platform::Graphic {
public:
    /// The piece shown (scene data: the piece template sets it).
    platform::Ref<JigsawPuzzlePart> puzzlePart;
    /// Where piece images live on the GPU.
    platform::Ref<PuzzlePieceTextures> textures;
    /// The layer of placed pieces; optional.
    platform::Ref<PuzzleBoardLayerImage> boardLayer;

    void OnDraw(platform::UiDrawContext& ctx) const override;
    /// The piece's silhouette for shadows: its image in the shared textures over this element's
    /// rectangle; none while the board layer draws the piece or before its image is uploaded.
    std::optional<platform::GraphicShape> EffectShape() const override;

protected:
    void Awake() override;
};

} // namespace pellamo
