#pragma once
// PuzzleHintPicture: keeps the hint image showing the board's current picture. After layout each
// frame it hands the image the picture's shared texture when the board's picture changed (a new
// puzzle, the next puzzle), so the hint and the full picture share one upload.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Image.h"

namespace platform {
class RawImage;
}

namespace pellamo {

class JigsawPuzzleControl;

class PuzzleHintPicture : public platform::Component {
public:
    /// The board whose picture is shown (scene data).
    platform::Ref<JigsawPuzzleControl> puzzleControl;
    /// The hint's image element (the RawImage on this node when unset).
    platform::Ref<platform::RawImage> image;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    const platform::Image* shown_ = nullptr;
};

} // namespace pellamo
