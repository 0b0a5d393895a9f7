#pragma once
// PuzzlePartDragHandler: one per piece. It turns the pointer events the input layer delivers for
// the piece into piece behaviour (the piece follows the finger, its dock shrinks as it is pulled
// away) and decides on release where the piece goes: home, into a group, back into its dock, or
// loose on the board. It also owns the piece's move animations, which the play flow starts too.
// A grouped piece forwards every pointer event to its group instead.
//
// Move animations are sequences of this component: linear in time, duration clamped to
// [0.01, 999] s (the dock flight to [0, 999] s), state Moving while frames are animated.

#include <vector>

#include "board/JigsawPuzzlePart.h"
#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace platform {
class CanvasGroup;
}

namespace pellamo {

class JigsawPuzzleControl;
class JigsawPuzzleGroup;
class PuzzlePartDock;

class PuzzlePartDragHandler : public platform::Component,
                              public platform::IPointerDownHandler,
                              public platform::IPointerUpHandler,
                              public platform::IBeginDragHandler,
                              public platform::IDragHandler,
                              public platform::IEndDragHandler {
public:
    using State = JigsawPuzzlePart::State;

    /// Theme ids of the two sounds (played by id when the clip is unset).
    static constexpr const char* kGoHomeSoundId = "GoHomeSound";
    static constexpr const char* kGoToDockSoundId = "GoToDockSound";

    // ----- scene data -----
    /// Clip played when the piece flies home or into a group; empty plays the theme's sound.
    std::string goHomeSound;
    /// Clip played when the piece flies back into a dock; empty plays the theme's sound.
    std::string goToDockSound;

    // ----- state (read by tests and the automation channel) -----
    /// The piece's own element while a drag of it is in progress; empty otherwise.
    platform::Ref<platform::Node> itemBeingDragged;
    /// World offset from the finger to the piece's pivot; captured at drag start, decays to 0.
    platform::Vector3 moveOffset3;
    /// The offset-zeroing sequence is running.
    bool isZeroOffsetWorking = false;
    /// One of the move animations is running.
    bool isMoving = false;

    /// The piece on the same element (found on first use; null if there is none).
    JigsawPuzzlePart* puzzlePart();
    /// True while a drag of this piece is in progress.
    bool IsDragging() const { return static_cast<bool>(itemBeingDragged); }
    /// The root UI surface the piece is placed on while dragged: the board's root surface, else
    /// the piece's topmost ancestor; null while the piece is detached.
    platform::Node* RootSurface();

    // ----- pointer events (delivered by the input layer) -----
    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerUp(platform::PointerEventData& e) override;
    void OnBeginDrag(platform::PointerEventData& e) override;
    void OnDrag(platform::PointerEventData& e) override;
    void OnEndDrag(platform::PointerEventData& e) override;

    // ----- decisions and moves offered to other parts -----
    /// Finishes a drag as if the finger were lifted now: home, join, dock or board (logs
    /// "EndDrag(), name=… itemBeingDragged=…"); without a drag in progress nothing changes.
    void EndDrag();
    /// Ends a drag without a decision of its own (another player holds the piece): the piece
    /// flies back into its dock, or lies loose where it is without one; with `flyBack` false it
    /// stays where it is for a move the caller starts at once (another player placed it).
    void CancelDrag(bool flyBack = true);
    /// Join test against loose and grouped pieces in column-then-row order; true when a join
    /// started.
    bool GroupPuzzlepartsIfClose();
    /// Flies home (with the go-home sound), becomes Home, gives up its dock and reports to the
    /// board.
    void GoToHome(float duration);
    /// Flies into the piece's dock (sound unless silent or duration ≤ 0.01 s) and sits there
    /// Docked. Duration below 0.01 s with no other move running completes inside the call. If the
    /// dock vanishes on the way, the piece is sent to a new dock (or, with no dock manager, left
    /// loose on the board).
    void GoToDock(float duration, bool silent);
    /// Flies into `group` and becomes Grouped there.
    void GoToPuzzleGroup(JigsawPuzzleGroup& group, float duration);
    /// Slides to `target` (moving-root local position), then takes `finalState` and lies in the
    /// puzzle root.
    void GoToTargetPoint(float duration, platform::Vector2 target, State finalState);
    /// As GoToTargetPoint with a world target and no final re-parenting.
    void GoToTargetPointWorld(float duration, platform::Vector2 target, State finalState);
    /// The point of the straight line from the piece (moving-root space) towards the centre, in
    /// 5 % steps, that first lies on the puzzle root; the 95 % point if none does.
    platform::Vector2 FindNearestPointOnPuzzleRoot() const;

protected:
    void Start() override;
    void OnApplicationFocus(bool focused) override;

private:
    void EnsureInit();
    JigsawPuzzleControl* Board();
    void SetBlocksRaycasts(bool blocks);
    void PlaceUnderFinger(const platform::PointerEventData& e);
    void ReparentInto(platform::Node* parent);
    void EndDragIntoDock(PuzzlePartDock& dock);
    void EndDragWithoutDock();
    void StartZeroOffset(float duration);
    static int TouchCount();
    static float ClampDuration(float duration);
    platform::Sequence ZeroOffsetSequence(float duration);
    platform::Sequence GoToHomeSequence(float duration);
    platform::Sequence GoToDockSequence(float duration, bool silent);
    platform::Sequence GoToPuzzleGroupSequence(platform::Ref<JigsawPuzzleGroup> group, float duration);
    /// Where a slide's points are measured: the piece's parent (the moving root) or the world.
    enum class Space { Local, World };
    platform::Sequence GoToTargetPointSequence(float duration, platform::Vector2 target, State finalState, Space space);
    platform::Sequence SlideSequence(platform::Vector2 target, float duration, Space space, bool followDock);
    void PlaceAt(platform::Vector2 point, Space space);
    bool RetargetLostDock();
    void FinishInDock(PuzzlePartDock& dock);

    platform::Ref<JigsawPuzzlePart> puzzlePart_;
    platform::Ref<platform::CanvasGroup> canvasGroup_;
    std::vector<platform::Ref<JigsawPuzzlePart>> puzzleParts; // join candidates of one drop
    bool candidatesBuilt_ = false;
    bool initialised_ = false;
};

} // namespace pellamo
