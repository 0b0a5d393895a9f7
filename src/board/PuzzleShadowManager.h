#pragma once
// PuzzleShadowManager: static shadows for a set of sprite images: on its first frame, for every
// child of PuzzleGroup it puts a copy named "<child>_Shadow" in ShadowColor, moved by
// ShadowOffset, first under PuzzleRoot (behind everything there).

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"

namespace pellamo {

class PuzzleShadowManager : public platform::Component {
public:
    /// Scene data: whose children get shadows.
    platform::Ref<platform::Node> PuzzleGroup;
    /// Scene data: where the shadows go.
    platform::Ref<platform::Node> PuzzleRoot;
    /// Offset of each copy from its child's anchored position.
    platform::Vector2 ShadowOffset{5, -5};
    /// Colour of the copies.
    platform::Color ShadowColor{0, 0, 0, 0.5f};

    /// Makes one shadow copy of `source` under `parent` (same anchors, pivot, size and scale, at
    /// its anchored position plus `offset`, its sprite in `color`); the caller places it.
    static platform::Node& MakeShadowCopy(const platform::Node& source, platform::Node& parent,
                                          platform::Vector2 offset, const platform::Color& color);

protected:
    void Start() override;
};

} // namespace pellamo
