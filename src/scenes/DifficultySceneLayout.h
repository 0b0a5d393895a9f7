#pragma once
// DifficultySceneLayout: places the difficulty screen's big parts for the shape of the screen. In
// portrait the header runs across the top, the preview fills the middle and the face (selector
// or panel) and the main button sit under it; in landscape the preview stands on the left and
// header, face and button make a column on its right.
#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace pellamo {

class PellamoPuzzleViewLayoutAdjust;

class DifficultySceneLayout : public platform::Component {
public:
    /// Gap kept to the screen's edges.
    static constexpr float kMargin = 40.0f;
    /// Height of the header line.
    static constexpr float kHeaderHeight = 140.0f;
    /// Side of the round back button.
    static constexpr float kBackSize = 120.0f;
    /// Height of the face area (the selector's pages, or a panel).
    static constexpr float kFaceHeight = 420.0f;
    /// Height of the main button.
    static constexpr float kButtonHeight = 170.0f;
    /// The right column is at least this wide in landscape.
    static constexpr float kMinColumnWidth = 680.0f;
    // ----- scene data -----
    platform::Ref<platform::Node> backButton;
    /// The delete button of a player's photo (opposite the back button in portrait, under it in
    /// landscape); may be empty.
    platform::Ref<platform::Node> deleteButton;
    platform::Ref<platform::Node> header;
    platform::Ref<PellamoPuzzleViewLayoutAdjust> puzzleView;
    platform::Ref<platform::Node> faceArea;
    platform::Ref<platform::Node> mainButton;
    /// "Play together", beside the main button (optional).
    platform::Ref<platform::Node> togetherButton;
    /// True when a surface of `size` is laid out in portrait (not wider than 1.2 × its height).
    static bool IsPortrait(platform::Vector2 size);
    /// Lays everything out for the surface (this node's rectangle) now.
    void Apply();

protected:
    void Start() override;
    void Update() override;

private:
    void PlaceTogetherButton();
    void ApplyPortrait(platform::Vector2 size);
    void ApplyLandscape(platform::Vector2 size);
    platform::Vector2 applied_{-1.0f, -1.0f};
    float bannerApplied_ = 0.0f;
};

} // namespace pellamo
