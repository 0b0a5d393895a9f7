#include "board/PuzzlePieceImage.h"

#include "board/JigsawPuzzlePart.h"
#include "board/PuzzleBoardLayerImage.h"
#include "board/PuzzlePieceTextures.h"
#include "platform/core/Node.h"
#include "platform/ui/UiDrawContext.h"

namespace pellamo {

void PuzzlePieceImage::Awake() {
    raycastTarget = false;
} // the piece's raycast image takes the hits

void PuzzlePieceImage::OnDraw(platform::UiDrawContext& ctx) const {
    const JigsawPuzzlePart* part = puzzlePart.Get();
    const PuzzlePieceTextures* source = textures.Get();
    if (!part || !source) return;
    if (const PuzzleBoardLayerImage* layer = boardLayer.Get(); layer && layer->IsOnLayer(*part)) return;
    const PuzzlePieceTextures::Source image = source->Lookup(*part);
    if (!image.texture) return;
    const platform::Color tint = drawColor() * platform::Color::From32(part->color());
    ctx.DrawRect(node(), image.texture, node().rect(), image.uv, tint);
}

std::optional<platform::GraphicShape> PuzzlePieceImage::EffectShape() const {
    const JigsawPuzzlePart* part = puzzlePart.Get();
    const PuzzlePieceTextures* source = textures.Get();
    if (!part || !source) return std::nullopt;
    if (const PuzzleBoardLayerImage* layer = boardLayer.Get(); layer && layer->IsOnLayer(*part)) return std::nullopt;
    // The bevelled image has the plain one's alpha; the plain atlas page never changes, so its
    // blurred silhouette stays cached while the highlight pool is rewritten. The piece's alpha
    // names the silhouette, so a restore that uploads the same pieces again blurs nothing anew.
    const PuzzlePieceTextures::Source image = source->LookupPlain(*part);
    if (!image.texture) return std::nullopt;
    return platform::GraphicShape{image.texture, image.uv, node().rect(), part->coverage().AlphaKey()};
}

} // namespace pellamo
