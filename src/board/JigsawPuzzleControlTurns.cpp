// JigsawPuzzleControl: the play style of a board, its cut and whether its pieces turn.
#include <string>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "catalogue/PlayStyleSettings.h"
#include "handling/PieceTwist.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleOfTheDay.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace pellamo {

void JigsawPuzzleControl::SetPlayStyle(PieceCut cut, bool rotate) {
    pieceCut_ = cut;
    rotatePieces_ = rotate;
}

void JigsawPuzzleControl::ChoosePlayStyleForNewBoard() {
    PieceCut cut{PlayStyleSettings::Cut(), 0};
    // Only a wavy cut draws its seed, so a classic board takes the same random draws as ever.
    if (cut.style == CutStyle::Wavy) cut.seed = static_cast<uint32_t>(platform::Random::Range(1, 0x7FFFFFFF));
    const auto info = PuzzleLevels::currentPuzzleInfo();
    // Every player meets the puzzle of the day the same way, so its times stay comparable.
    const bool daily = info && PuzzleOfTheDay::IsTodayPuzzle(info->id);
    const bool rotate = PlayStyleSettings::RotatePieces() && !daily;
    platform::Log::Info("Play style: cut " + std::string(CutStyleName(cut.style)) + (rotate ? ", turned pieces" : ""));
    SetPlayStyle(cut, rotate);
}

void JigsawPuzzleControl::TurnPiecesAtRandom() {
    for (JigsawPuzzlePart* part : AllPuzzleParts())
        if (part) part->SetTurn(90 * platform::Random::Range(0, 4));
}

void JigsawPuzzleControl::FollowTwist() {
    if (!rotatePieces_ || !IsPuzzleEnabled()) return;
    if (!twist_) twist_ = std::make_unique<PieceTwist>();
    twist_->Follow(*this);
}

void JigsawPuzzleControl::ApplySavedTurns(const PuzzleSaver& saver, int n) {
    if (saver.puzzlePartTurns.size() != static_cast<std::size_t>(n * n)) return; // an older file: upright
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (JigsawPuzzlePart* part = puzzleParts(x, y))
                part->SetTurn(saver.puzzlePartTurns[static_cast<std::size_t>(y * n + x)]);
}

} // namespace pellamo
