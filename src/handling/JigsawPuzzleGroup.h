#pragma once
// JigsawPuzzleGroup: pieces joined on the board that move as one. A group is one element under
// the puzzle root whose children are a shadow layer and its pieces; every piece sits in it at its
// own anchored home position minus that of the first piece, so a group placed at the first
// piece's home has all its pieces at home. Grouped pieces forward their pointer events here.
//
// One class split by concern: JigsawPuzzleGroup.cpp (creation, members, shadow copies, pointer
// events and the drag), JigsawPuzzleGroupJoin.cpp (joining pieces and groups) and
// JigsawPuzzleGroupMoves.cpp (going home, sliding back onto the board).
//
// Joins never overlap on a group: a group that is handing its pieces over, receiving a merge or
// waiting for a piece in flight is "busy"; busy groups neither start a drag nor are merged away,
// so every piece ends in exactly one group, every group is destroyed once, and every member has
// exactly one shadow copy.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace platform {
class CanvasGroup;
}

namespace pellamo {

class JigsawPuzzleControl;
class JigsawPuzzlePart;

class JigsawPuzzleGroup : public platform::Component {
public:
    /// Group state; a new group is `none`. `AtTargetPoint` is never set.
    enum class State { Moving = 0, Dragging = 1, AtTargetPoint = 2, none = 3 };
    /// Builds the black copy that stands for one member's shadow under `shadowLayer`.
    using ShadowCopyTemplate = std::function<platform::Node&(platform::Node& shadowLayer)>;

    /// Duration of a group-onto-group join, of a pull-in flight, of the way home and of the slide
    /// back onto the board, in seconds.
    static constexpr float kJoinDuration = 0.25f;
    static constexpr float kPullInDuration = 0.2f;
    static constexpr float kGoHomeDuration = 0.2f;
    static constexpr float kSlideDuration = 0.15f;

    // ----- scene data (the group template sets these) -----
    /// The board.
    platform::Ref<JigsawPuzzleControl> puzzleControl;
    /// The layer holding the members' shadow copies (first child, drawn beneath the pieces).
    platform::Ref<platform::Node> shadows;
    /// Makes one shadow copy; when empty a bare element is made.
    ShadowCopyTemplate shadowCopyTemplate;

    // ----- state -----
    /// The anchored home position of the first piece (depth 0), set when it is added.
    platform::Vector3 puzzlePartShift;
    /// The pieces in the order they joined; the first is the main piece.
    std::vector<platform::Ref<JigsawPuzzlePart>> puzzlePartList;
    /// The piece pressed last; the slide back onto the board is measured from it.
    platform::Ref<JigsawPuzzlePart> dragPuzzlePart;
    /// The group's state.
    State state = State::none;
    /// Offset from the finger to the group's pivot, captured at drag start.
    platform::Vector3 moveOffset3;
    /// One of the group's move sequences is running.
    bool isMoving = false;

    /// The element of the group being dragged now (at most one group at a time), or empty.
    static platform::Node* itemBeingDragged();

    // ----- creation and members -----
    /// A copy of the board's group template named `name`, under `parent`, scale 1, at anchored
    /// position `pos` (depth 0). Falls back to the default template when the board has none.
    static JigsawPuzzleGroup& CreatePuzzleGroup(const std::string& name, JigsawPuzzleControl& board,
                                                platform::Node& parent, platform::Vector2 pos);
    /// Joins `dragged` to `fixed`'s group (made on `fixed` when it has none) and starts the
    /// dragged piece's 0.2 s flight into it. Answers whether a join started (false only when the
    /// group cannot take a piece now, e.g. it is being dragged or merged away).
    static bool GroupPuzzleParts(JigsawPuzzlePart& fixed, JigsawPuzzlePart& dragged);
    /// Registers `piece` (leaving any other group it was listed in), sets its group reference and
    /// answers its place in this group (group-local anchored position). A piece already listed
    /// logs "AddPuzzlePartToList: pp == puzzlePart " and the list stays as it was.
    platform::Vector2 AddPuzzlePartToGroup(JigsawPuzzlePart& piece);
    /// `piece`'s place in this group: its anchored home position minus `puzzlePartShift`.
    platform::Vector2 GetTargetPuzzlePartPoint(const JigsawPuzzlePart& piece) const;
    /// Makes `piece`'s black shadow copy in the shadow layer (replacing one it already has there)
    /// and hands the piece's shadow to it.
    void CreateShadow(JigsawPuzzlePart& piece);
    /// The main piece (first in the list), or null for an empty group.
    JigsawPuzzlePart* MainPuzzlePart() const;
    /// Number of live members.
    int PuzzlePartCount() const;
    /// True while the group is merging, receiving a merge or waiting for a piece in flight; a
    /// busy group does not start a drag and is never merged away.
    bool IsBusy() const;

    // ----- pointer events (forwarded by the members' drag handlers) -----
    /// A member was pressed: the group comes to the top and its pieces take the pressed tint.
    void OnPointerDown(platform::PointerEventData& e, JigsawPuzzlePart& piece);
    /// The press ended: every member is tinted white again.
    void OnPointerUp(platform::PointerEventData& e);
    /// A drag of a member began: the group leaves for the moving root and follows the finger.
    void OnBeginDrag(platform::PointerEventData& e);
    /// The finger moved during this group's drag.
    void OnDrag(platform::PointerEventData& e);
    /// The drag ended (runs EndDrag).
    void OnEndDrag(platform::PointerEventData& e);
    /// Finishes this group's drag: home, a join, or a slide back into view; then the group lies
    /// in the puzzle root. Without a drag of this group in progress nothing changes.
    void EndDrag();

    // ----- moves -----
    /// Flies home as a whole, then every piece becomes Home and is reported to the board in list
    /// order, and the group is destroyed.
    void GoToHome(float duration);
    /// Slides the group to `target` (anchored position in its parent). No sound, no state change.
    void GoToTargetPoint(float duration, platform::Vector2 target);
    /// Any member may go home by the board's rule (tested in list order).
    bool CanGroupGoHome() const;
    /// The join test after a drop: pulls in loose neighbours and merges with neighbouring groups.
    /// Answers whether a join started.
    bool GroupPuzzlePartsOrGroupsIfNearBy();
    /// Where the group must go so that the pressed piece comes into the board viewport (in the
    /// group parent's space).
    platform::Vector2 FindNearestPointOnScrollViewRelativeToDragPuzzlePart() const;

    // ----- turn (JigsawPuzzleGroupTurn.cpp) -----
    /// The members' turn clockwise in degrees (0 for an empty group); every member has the same.
    int turn() const;
    /// The turn drawn now (between the old and the new one while the group's turn animates).
    float shownTurn() const { return shownTurn_; }
    /// Gives every member `degrees` and turns the group's node to it at once, about the main
    /// piece's centre (the group's pivot).
    void SetTurn(int degrees);
    /// Turns the whole group a quarter (`step` 90 clockwise, −90 anticlockwise) with the
    /// animation and the turn sound; false (nothing turns) while the group is busy, moving,
    /// merging or going home. A held group may turn (a two-finger twist).
    bool Turn(int step);
    /// `offset` (a vector in the board's unturned space) turned as the group is turned now.
    platform::Vector2 Turned(platform::Vector2 offset) const;

protected:
    void Start() override;
    void OnApplicationFocus(bool focused) override;

private:
    struct JoinSlave {
        platform::Ref<JigsawPuzzleGroup> group;
        platform::Ref<JigsawPuzzlePart> piece; // the piece whose neighbour started the join
    };

    void EnsureInit();
    JigsawPuzzleControl* Board() const;
    platform::Node* RootSurface() const;
    void SetBlocksRaycasts(bool blocks);
    void PlaceUnderFinger(const platform::PointerEventData& e);
    void ReparentInto(platform::Node* parent);
    bool IsDraggedNow() const;
    bool HasIncomingPieces() const;
    bool CanBeMergedAway() const;
    bool CanTakeMerge() const;
    bool IsInsideViewport() const;
    void RemovePuzzlePart(JigsawPuzzlePart& piece);
    void TakeShadowBack(JigsawPuzzlePart& piece);
    platform::Node* ShadowCopyOf(const JigsawPuzzlePart& piece) const;
    void CollectJoinCandidates(JigsawPuzzlePart& p, std::vector<platform::Ref<JigsawPuzzlePart>>& loose,
                               std::vector<JoinSlave>& found) const;
    JigsawPuzzleGroup& StartJoin(JigsawPuzzlePart& p, std::vector<JoinSlave>& found);
    static void FlyInto(JigsawPuzzleGroup& group, JigsawPuzzlePart& piece);
    void HandOver(JigsawPuzzleGroup& slave);
    platform::Sequence doJoinThisPuzzleGroup(platform::Ref<JigsawPuzzleGroup> master,
                                             std::vector<platform::Ref<JigsawPuzzleGroup>> slaves, float duration);
    platform::Sequence GoToHomeSequence(float duration);
    platform::Sequence GoToTargetPointSequence(float duration, platform::Vector2 target);
    void PlacePiecesHome(JigsawPuzzleControl& board);
    void ShowTurn();
    platform::Sequence TurnAnimation(float from, float to);

    platform::Ref<platform::CanvasGroup> canvasGroup_;
    std::vector<platform::Ref<JigsawPuzzlePart>> puzzlePartsAll; // collected at drag start
    bool collected_ = false;
    bool initialised_ = false;
    bool mergingAway_ = false; // handing its pieces to another group; destroyed afterwards
    bool goingHome_ = false;
    int mergesIncoming_ = 0; // joins that will hand their pieces to this group
    float shownTurn_ = 0.0f;
    platform::SequenceHandle turnAnimation_;
};

} // namespace pellamo
