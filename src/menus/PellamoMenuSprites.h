#pragma once
// PellamoMenuSprites: the menu's soft shapes drawn in code: white rounded rectangles for cards,
// pills and bars (9-sliced, so one small sprite serves every size; tint them with the image
// colour), and the rounded-corner mask its thumbnails are cut with. Sprites are made once per
// process and reused.

#include "platform/render/Image.h"
#include "platform/ui/Sprite.h"

namespace pellamo {

class PellamoMenuSprites {
public:
    /// A white rounded rectangle with corners of `radius` pixels, sliced at the corners. Only the
    /// bottom corners are rounded when `bottomOnly`.
    static platform::Sprite RoundedRect(int radius, bool bottomOnly = false);
    /// Makes the corners of `image` transparent outside a quarter circle of `radius` pixels, with
    /// an anti-aliased edge.
    static void RoundCorners(platform::Image& image, float radius);
};

} // namespace pellamo
