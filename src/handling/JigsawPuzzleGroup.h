#pragma once
// JigsawPuzzleGroup: pieces joined on the board that move as one. Groups are not built yet: this
// is the interface the drag handler forwards to, with logged stand-in bodies, so joining can slot
// in without touching the handler. No group is ever created for now, so a piece's `puzzleGroup`
// stays empty and none of these run in play.

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/ui/PointerEvents.h"

namespace pellamo {

class JigsawPuzzlePart;

class JigsawPuzzleGroup : public platform::Component {
public:
    /// Joins `dragged` to `fixed` (creating a group on `fixed` when it has none) and starts the
    /// dragged piece's flight into it. Answers whether a join started; the stand-in starts none.
    static bool GroupPuzzleParts(JigsawPuzzlePart& fixed, JigsawPuzzlePart& dragged);

    /// A member piece was pressed: the group comes to the top and takes the pressed tint.
    void OnPointerDown(platform::PointerEventData& e, JigsawPuzzlePart& piece);
    /// The press ended: every member is tinted white again.
    void OnPointerUp(platform::PointerEventData& e);
    /// A drag of a member piece began: the whole group follows the finger.
    void OnBeginDrag(platform::PointerEventData& e);
    /// The finger moved during a group drag.
    void OnDrag(platform::PointerEventData& e);
    /// The group drag ended: home, join, or slide back onto the board.
    void OnEndDrag(platform::PointerEventData& e);
    /// Registers `piece` in the group and answers its place there (group-local anchored position).
    platform::Vector2 AddPuzzlePartToGroup(JigsawPuzzlePart& piece);
    /// Makes the black copy that serves as `piece`'s shadow while it is in the group.
    void CreateShadow(JigsawPuzzlePart& piece);
};

} // namespace pellamo
