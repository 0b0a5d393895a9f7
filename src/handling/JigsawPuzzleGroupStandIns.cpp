// Stand-ins for the groups, which come with the next piece of work: each logs once and changes
// nothing. GroupPuzzleParts answers false, so a drop next to a loose neighbour falls through to
// the dock and board rules and no piece is left waiting for a join that never comes.

#include "handling/JigsawPuzzleGroup.h"

#include "board/JigsawPuzzlePart.h"
#include "platform/core/Log.h"

namespace pellamo {

bool JigsawPuzzleGroup::GroupPuzzleParts(JigsawPuzzlePart& fixed, JigsawPuzzlePart& dragged) {
    platform::Log::Info("GroupPuzzleParts(" + fixed.PuzzlePartName() + ", " + dragged.PuzzlePartName() +
                        "): groups not built yet, no join");
    return false;
}

void JigsawPuzzleGroup::OnPointerDown(platform::PointerEventData&, JigsawPuzzlePart&) {
    platform::Log::Info("JigsawPuzzleGroup.OnPointerDown: groups not built yet");
}

void JigsawPuzzleGroup::OnPointerUp(platform::PointerEventData&) {
    platform::Log::Info("JigsawPuzzleGroup.OnPointerUp: groups not built yet");
}

void JigsawPuzzleGroup::OnBeginDrag(platform::PointerEventData&) {
    platform::Log::Info("JigsawPuzzleGroup.OnBeginDrag: groups not built yet");
}

void JigsawPuzzleGroup::OnDrag(platform::PointerEventData&) {}

void JigsawPuzzleGroup::OnEndDrag(platform::PointerEventData&) {
    platform::Log::Info("JigsawPuzzleGroup.OnEndDrag: groups not built yet");
}

platform::Vector2 JigsawPuzzleGroup::AddPuzzlePartToGroup(JigsawPuzzlePart& piece) {
    platform::Log::Info("JigsawPuzzleGroup.AddPuzzlePartToGroup: groups not built yet");
    return piece.GetAnchoredHomePos();
}

void JigsawPuzzleGroup::CreateShadow(JigsawPuzzlePart&) {
    platform::Log::Info("JigsawPuzzleGroup.CreateShadow: groups not built yet");
}

} // namespace pellamo
