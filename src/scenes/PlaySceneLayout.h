#pragma once
// PlaySceneLayout: places the play scene's big parts for the shape of the screen. In portrait the
// board's viewport sits under the top bar across the width and the dock area fills the space
// under it; in landscape the viewport stands on the left and the dock area on its right. The
// board keeps its design size; the zoom controller fits it into its viewport. A banner's strip
// at the bottom is kept clear.

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace pellamo {

class JigsawPuzzleControl;
class ScrollViewZoom;

class PlaySceneLayout : public platform::Component {
public:
    /// The board's design size in surface units (its rectangle is this square).
    static constexpr float kBoardSize = 1000.0f;
    /// Height of the top bar holding the reload and leave buttons.
    static constexpr float kTopBar = 140.0f;
    /// Gap kept around the board and the dock area.
    static constexpr float kMargin = 20.0f;
    /// The dock area is never thinner than this in portrait.
    static constexpr float kMinDockThickness = 420.0f;

    // ----- scene data -----
    platform::Ref<platform::Node> boardViewport;
    platform::Ref<JigsawPuzzleControl> board;
    /// The zoom controller fits the board; without one the layout scales it itself.
    platform::Ref<ScrollViewZoom> zoom;
    platform::Ref<platform::Node> dockArea;
    /// Placed exactly over the dock area (the large buttons, which show when the docks are empty).
    platform::Ref<platform::Node> largeButtonArea;

    /// True when the surface of `size` is laid out in portrait (taller than wide by 20 % or more).
    static bool IsPortrait(platform::Vector2 size);
    /// Lays everything out for the surface (this node's rectangle) now.
    void Apply();

protected:
    void Start() override;
    void Update() override;

private:
    platform::Vector2 applied_{-1.0f, -1.0f};
    float bannerApplied_ = 0.0f;
};

} // namespace pellamo
