// JigsawPuzzleGroup: turning. The group's node carries the turn, so its pieces lie flat in it at
// their usual places and every group-local rule holds at any turn; the pivot is the main piece's
// centre.
#include <algorithm>
#include <cmath>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "handling/JigsawPuzzleGroup.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "shell/MySounds.h"

namespace pellamo {

int JigsawPuzzleGroup::turn() const {
    const JigsawPuzzlePart* main = MainPuzzlePart();
    return main ? main->turn() : 0;
}

void JigsawPuzzleGroup::SetTurn(int degrees) {
    StopSequence(turnAnimation_);
    for (const auto& ref : puzzlePartList)
        if (JigsawPuzzlePart* piece = ref.Get()) piece->SetTurn(degrees);
    shownTurn_ = static_cast<float>(JigsawPuzzlePart::NormalisedTurn(degrees));
    ShowTurn();
}

void JigsawPuzzleGroup::ShowTurn() {
    if (platform::Node* surface = RootSurface()) node().SetRotation(surface->rotation() - shownTurn_);
    else node().SetLocalRotation(-shownTurn_);
}

platform::Vector2 JigsawPuzzleGroup::Turned(platform::Vector2 offset) const {
    const float turned = static_cast<float>(turn());
    if (turned == 0.0f) return offset;
    return platform::Affine2D::TRS({}, -turned, {1.0f, 1.0f}).MultiplyPoint(offset);
}

bool JigsawPuzzleGroup::Turn(int step) {
    if (IsBusy() || isMoving || goingHome_ || mergingAway_ || PuzzlePartCount() == 0) return false;
    const float from = shownTurn_;
    const int next = JigsawPuzzlePart::NormalisedTurn(turn() + step);
    for (const auto& ref : puzzlePartList)
        if (JigsawPuzzlePart* piece = ref.Get()) piece->SetTurn(next);
    const float to = JigsawPuzzlePart::AnimationEnd(from, next, step);
    MySounds::PlayClip("", JigsawPuzzlePart::kTurnSoundId, 1.0f);
    StopSequence(turnAnimation_);
    turnAnimation_ = StartSequence(TurnAnimation(from, to));
    if (JigsawPuzzleControl* board = Board()) board->MarkPuzzleChanged();
    return true;
}

platform::Sequence JigsawPuzzleGroup::TurnAnimation(float from, float to) {
    for (float t = 0.0f; t < 1.0f;) {
        t = std::min(1.0f, t + platform::Time::deltaTime() / JigsawPuzzlePart::kTurnDuration);
        shownTurn_ = from + (to - from) * t;
        ShowTurn();
        co_await platform::NextFrame();
    }
    shownTurn_ = static_cast<float>(turn());
    ShowTurn();
    // Turned upright where it belongs, a group lying loose goes home as if dropped there.
    if (turn() == 0 && !IsDraggedNow() && !IsBusy() && !isMoving && CanGroupGoHome()) GoToHome(kGoHomeDuration);
}

} // namespace pellamo
