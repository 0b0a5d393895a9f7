#pragma once
// PellamoButtonImageHintOnOff: switches the hint image on or off, whatever its enabled state; the
// player's next move on the board (a piece placed, laid loose, joined or hidden) switches the hint
// off again, so the player turns it back on when needed.

#include <array>
#include <optional>

#include "handling/PellamoBoardButton.h"

namespace pellamo {

class PellamoButtonImageHintOnOff : public PellamoBoardButton {
public:
    /// The board whose hint this button switches (scene data).
    platform::Ref<JigsawPuzzleControl> puzzleControl;

    void OnClick() override;
    void OnPuzzleChanged() override;

protected:
    void InitState() override;

private:
    /// Pieces home, loose, in groups and hidden.
    using BoardShape = std::array<int, 4>;
    static BoardShape ShapeOf(const JigsawPuzzleControl& board);

    std::optional<BoardShape> shape_; ///< at the last change (none before the first)
};

} // namespace pellamo
