#pragma once
// TraySortButton: the board button that sorts the waiting pieces in the trays: edge pieces
// first, then by colour (TrayOrder). The pieces shrink away in their docks, the docks are dealt
// out again in the new order (the first piece leads the first tray, the second the next tray,
// and so on), the trays scroll back to their start and the pieces grow back. Every dock and
// piece is kept; only the order changes, and the board saves it. The dominant colours are
// worked out once per board and picture. Enabled while two or more pieces wait.

#include <cstdint>
#include <vector>

#include "handling/PellamoBoardButton.h"
#include "pieceimage/PieceColour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/render/Image.h"

namespace pellamo {

class PuzzlePartDock;

class TraySortButton : public PellamoBoardButton {
public:
    /// How long the pieces take to shrink away, and again to grow back (seconds).
    static constexpr float kCloseTime = 0.18f;

    /// The board whose trays are sorted (scene data; the shared board when unset).
    platform::Ref<JigsawPuzzleControl> puzzleControl;

    void OnClick() override;
    void OnPuzzleChanged() override;
    /// True while a sort runs.
    bool Sorting() const { return IsSequenceRunning(sortSequence_); }

protected:
    void InitState() override;

private:
    std::vector<platform::Ref<PuzzlePartDock>> WaitingDocks() const;
    const std::vector<PieceColour>& Colours();
    platform::Sequence SortSequence();
    void Deal(const std::vector<platform::Ref<PuzzlePartDock>>& docks);

    platform::SequenceHandle sortSequence_;
    platform::Subscription loaded_;
    std::vector<PieceColour> colours_;
    const platform::Image* coloursPicture_ = nullptr;
    int coloursColumns_ = 0;
    int coloursRows_ = 0;
};

} // namespace pellamo
