#pragma once
// PieceHighlight: the "highlight material" of a piece that is dragged or lies loose: a soft bevel
// lit from the top-left, derived from the piece's own coverage, so the cut edge catches the light.
// Placed pieces are drawn plain; the bevel never changes alpha.

#include "pieceimage/PixelView.h"
#include "platform/render/Image.h"

namespace pellamo {

class PieceHighlight {
public:
    /// Brightens the rim facing the top-left and darkens the opposite rim of the straight-alpha
    /// piece image in `piece`, in place. Alpha is left untouched.
    static void Apply(PixelView piece);

    /// A highlighted copy of a baked piece image; the original is not changed.
    static platform::Image MakeHighlighted(const platform::Image& piece);
};

} // namespace pellamo
