// JigsawPuzzlePart: turning. A piece keeps its turn as a whole quarter; the animation only moves
// what is drawn, so every rule (home, joins, the save) sees the new turn from the tap on.
#include <cmath>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "handling/JigsawPuzzleGroup.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/MotionPreference.h"
#include "shell/MySounds.h"

namespace pellamo {

int JigsawPuzzlePart::NormalisedTurn(int degrees) {
    const int quarters = static_cast<int>(std::lround(static_cast<double>(degrees) / 90.0));
    return ((quarters % 4) + 4) % 4 * 90;
}

void JigsawPuzzlePart::SetTurn(int degrees) {
    StopSequence(turnAnimation_);
    turn_ = NormalisedTurn(degrees);
    shownTurn_ = static_cast<float>(turn_);
    ShowTurn();
}

void JigsawPuzzlePart::ShowTurn() {
    // Node rotations count counter-clockwise; a turn counts clockwise.
    if (puzzleGroup) node().SetLocalRotation(0.0f);
    else node().SetRotation(Surface().rotation() - shownTurn_);
}

bool JigsawPuzzlePart::MayTurnNow() {
    if (!puzzleControl || !puzzleControl->RotatesPieces() || !puzzleControl->IsPuzzleEnabled()) return false;
    const State s = state();
    if (s == State::Home || s == State::Hidden || s == State::Moving || s == State::none) return false;
    const PuzzlePartDragHandler* handler = ppDragHandler();
    return !handler || !handler->isMoving;
}

float JigsawPuzzlePart::AnimationEnd(float from, int to, int step) {
    // The animation runs on from the angle shown now the way of the step, so a quick second tap
    // does not jump back.
    const float ahead = std::fmod(static_cast<float>(to) - from + 720.0f, 360.0f);
    return step > 0 ? from + ahead : from - std::fmod(360.0f - ahead, 360.0f);
}

bool JigsawPuzzlePart::Turn(int step) {
    if (!MayTurnNow()) return false;
    if (JigsawPuzzleGroup* group = puzzleGroup.Get()) return group->Turn(step);
    const float from = shownTurn_;
    turn_ = NormalisedTurn(turn_ + step);
    const float to = AnimationEnd(from, turn_, step);
    MySounds::PlayClip("", kTurnSoundId, 1.0f);
    StopSequence(turnAnimation_);
    turnAnimation_ = StartSequence(TurnAnimation(from, to));
    MarkBoardChanged();
    return true;
}

platform::Sequence JigsawPuzzlePart::TurnAnimation(float from, float to) {
    // With reduced motion the piece simply stands turned.
    for (float t = platform::MotionPreference::Reduced() ? 1.0f : 0.0f; t < 1.0f;) {
        t = std::min(1.0f, t + platform::Time::deltaTime() / kTurnDuration);
        shownTurn_ = from + (to - from) * t;
        ShowTurn();
        co_await platform::NextFrame();
    }
    shownTurn_ = static_cast<float>(turn_);
    ShowTurn();
    GoHomeIfUprightThere();
}

// A loose piece turned upright where it belongs goes home, as if it had been dropped there.
void JigsawPuzzlePart::GoHomeIfUprightThere() {
    if (turn_ != 0 || puzzleGroup || dock || state() != State::Dragging || !puzzleControl) return;
    PuzzlePartDragHandler* handler = ppDragHandler();
    if (!handler || handler->IsDragging() || handler->isMoving || !puzzleControl->CanGoHome(*this)) return;
    handler->GoToHome(0.2f);
}

} // namespace pellamo
