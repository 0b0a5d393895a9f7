#pragma once
// PuzzleShadow: a static shadow for a sprite image: on its first frame it adds, just behind its
// element, a copy named "<name>_Shadow" showing the same sprite in shadowColor, moved by
// shadowOffset.

#include "platform/core/Geometry.h"
#include "platform/ui/Color.h"
#include "platform/core/Component.h"

namespace pellamo {

class PuzzleShadow : public platform::Component {
public:
    /// Colour of the copy.
    platform::Color shadowColor{0, 0, 0, 0.5f};
    /// Offset of the copy from the element's anchored position.
    platform::Vector2 shadowOffset{10, -10};

protected:
    void Start() override;
};

} // namespace pellamo
