#pragma once
// PellamoPuzzleImageLoader: the preview of the current puzzle's picture. On its first frame it
// shows the picture and tints the grid overlay so it stays visible: a dark grid over a light
// picture, a light grid over a dark one.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"

namespace platform {
class Renderer;
class Texture;
class UiImage;
} // namespace platform

namespace pellamo {

class PellamoPuzzleGridLoader;

class PellamoPuzzleImageLoader : public platform::Component {
public:
    /// The picture element (found on the same node when unset).
    platform::Ref<platform::UiImage> puzzleImage;
    /// Scene data: the overlay to tint.
    platform::Ref<PellamoPuzzleGridLoader> puzzleGrid;
    /// Overlay colour over a dark picture.
    platform::Color lightColor{1, 1, 1, 1};
    /// Overlay colour over a light picture.
    platform::Color darkColor{0, 0, 0, 1};
    /// The picture's measured brightness, 0 (black) .. 1 (white).
    float averageBrightness = 0.0f;
    /// Side of the copy the brightness is measured on.
    static constexpr int kProbeSize = 16;
    /// Shows the current puzzle's picture (a missing one is logged and hides the image), then
    /// measures it and tints the overlay. Answers whether the picture was found.
    bool LoadPuzzleImage();
    /// Loads the picture once the browser build has downloaded it.
    platform::Sequence LoadWhenPictureArrives(std::string resImagePath);
    /// Mean of 0.2126 R + 0.7152 G + 0.0722 B over a kProbeSize² copy of `texture` drawn by
    /// `renderer` (channels as 0..1); the copy is released again.
    static float MeasureBrightness(platform::Renderer& renderer, const platform::Texture& texture);
    /// The overlay colour for `brightness`: darkColor above 0.5, else lightColor.
    platform::Color OverlayColor(float brightness) const { return brightness > 0.5f ? darkColor : lightColor; }

protected:
    void Start() override;
};

} // namespace pellamo
