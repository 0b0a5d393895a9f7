#pragma once
// JigsawPuzzlePart: one piece of the puzzle. It knows its grid cell, the shape of its four edges
// and its state; writing the state switches hit testing, the lift scale and shadow size and the
// highlight, and marks the board changed. The piece's image is baked once on the CPU (PieceBaker)
// into a slot of the board's piece atlas; the play scene draws it from there. Dragging and the
// animated moves belong to the piece's PuzzlePartDragHandler, the tray to its PuzzlePartDock.
//
// Node layout the board expects (the piece template builds it): the piece node is anchored at the
// puzzle root's centre with its pivot at its own centre and is one cell in size; `puzzlePartImage`
// is a child K = 64/39 cells in size centred on it; `raycastImage` is a child that takes pointer
// input and is active only while the piece may be touched.

#include <cstdint>
#include <memory>
#include <string>

#include "board/PieceCoverage.h"
#include "pieceimage/PieceAtlas.h"
#include "pieceimage/PieceBaker.h"
#include "pieceimage/PieceLocks.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/render/Image.h"

namespace pellamo {

class JigsawPuzzleControl;
class JigsawPuzzleGroup;
class MyPuzzleShadow;
class PuzzlePartDock;
class PuzzlePartDragHandler;

/// The puzzle picture as CPU pixels, shared read-only by the board, its pieces, the hint image
/// and the full picture. Never null once a puzzle is prepared (a missing picture is an empty one).
using PuzzlePicture = std::shared_ptr<const platform::Image>;

class JigsawPuzzlePart : public platform::Component {
public:
    /// Piece state; the one definition every subsystem uses.
    enum class State {
        Home = 0,
        Docked = 1,
        Moving = 2,
        Dragging = 3,
        AtTargetPoint = 4,
        Grouped = 5,
        Hidden = 6,
        none = 7
    };
    /// Drawing modes; this game's pieces bake once (`UseRT`).
    enum class UseRenderTarget { UseRT = 0, UseRTOldCode = 1, none = 2 };

    /// Share of a cell within which two neighbours count as lying in the right relative place.
    static constexpr float close_distance_prc = 0.25f;
    /// The piece image is this many cells wide and high (the single-precision value of 64/39).
    static constexpr float PuzzleScaleK = PieceBaker::kPuzzleScaleK;

    // ----- fields set by the board or the scene -----
    /// The whole puzzle picture (the board hands over its hint picture).
    PuzzlePicture puzzleTexture;
    /// Child element that shows the piece image (sized and centred by ApplyPuzzleInfo).
    platform::Ref<platform::Node> puzzlePartImage;
    /// Child element that receives pointer input; active only in Docked, Dragging and Grouped.
    platform::Ref<platform::Node> raycastImage;
    /// Whether the bevel highlight (the "shine material") is used while Dragging or Grouped.
    bool puzzlePartShineMaterial = true;
    /// Drawing mode; anything but UseRT logs an error and still bakes.
    UseRenderTarget useRenderTarget = UseRenderTarget::UseRT;
    /// Grid cell: column from the left, row from the bottom.
    int posX = 0;
    int posY = 0;
    /// Grid size.
    int ColumnCount = 1;
    int RowCount = 1;
    /// Edge shapes: x left, y top, z right, w bottom (0 straight, ±1…±7 connector).
    PieceLocks puzzlePartLocks;
    /// The piece's shadow (optional; the piece template sets it, else the first frame looks for
    /// one on the piece or its image). Without one, state changes never touch the scale.
    platform::Ref<MyPuzzleShadow> shadow;
    /// Scale while moving or dragged.
    float dragScale = 1.05f;
    /// Seconds for scale and shadow changes.
    float rescaleTime = 0.1f;
    /// The board that owns this piece through its grid (set at creation).
    platform::Ref<JigsawPuzzleControl> puzzleControl;
    /// The dock that holds the piece, if any (set and cleared by the docks).
    platform::Ref<PuzzlePartDock> dock;
    /// The piece's group, if any: set when it joins or flies into one, cleared when the group goes home.
    platform::Ref<JigsawPuzzleGroup> puzzleGroup;
    /// Passed to the outline geometry (1 unless the template says otherwise).
    float ImageAspectRatio = 1.0f;

    // ----- state -----
    /// The current state.
    State state() const { return _state; }
    /// Writes the state; a new value switches hit testing, runs UpdateShadowScale, marks the board
    /// changed and picks the drawing (highlight in Dragging and Grouped). Same value: no effect.
    void SetState(State value);
    /// The state's name as written in logs and the automation channel ("Home", "none", ...).
    static const char* StateName(State value);
    /// Counts every state change of any piece, so a board can tell that its pieces' states are
    /// as they were when it last looked.
    static uint64_t StateRevision() { return stateRevision_; }

    // ----- derived -----
    /// "{posX}:{posY} ({x},{y},{z},{w})", e.g. "2:3 (-5,4,7,-1)"; the piece node carries it.
    std::string PuzzlePartName() const;
    /// True when all four locks are non-zero (no straight edge).
    bool IsInnerPuzzlePart() const;
    /// The board's scale (1 without a board).
    float PuzzleControlScale() const;
    /// The piece's own rectangle node.
    platform::Node& rt() const { return node(); }
    /// The piece's drag handler on the same node, looked up on first use (null if none).
    PuzzlePartDragHandler* ppDragHandler();

    // ----- image -----
    /// (Re)bakes the piece image from picture, cell and locks into the board's atlas slot for
    /// this cell (or into an atlas of its own without a board), unless the same image is already
    /// there, then sizes `puzzlePartImage` to the piece size × PuzzleScaleK, centred.
    void ApplyPuzzleInfo();
    /// Takes the board's atlas slot for this cell as the piece image, already baked there by the
    /// board's bake of the whole grid (JigsawPuzzleControl::BakeGridPieces), then sizes the
    /// image as ApplyPuzzleInfo does. Without such a slot it is ApplyPuzzleInfo. The board then
    /// keeps the piece's coverage (KeepCoverage) for the whole grid at once.
    void UseBoardBake();
    /// Keeps which pixels of the baked image are solid, for presses (the atlas pages leave the CPU
    /// after upload). Touches only this piece, so pieces may keep theirs on several threads at once.
    void KeepCoverage();
    /// The atlas that holds the baked image; null before the first bake.
    const PieceAtlas* ImageAtlas() const;
    /// The slot of this piece in ImageAtlas().
    int ImageSlot() const { return imageSlot_; }
    /// Grows every time this piece's pixels are rebaked, so a drawer knows to upload its slot.
    uint64_t ImageRevision() const { return imageRevision_; }
    /// True when the piece is drawn with the bevel highlight now (Dragging or Grouped with the
    /// shine material on); placed pieces draw plain.
    bool UsesHighlight() const { return usesHighlight_; }
    /// Tint of the piece image (white normally, the board's selected colour while pressed).
    platform::Color32 color() const { return color_; }
    /// Sets the tint.
    void SetColor(platform::Color32 c) { color_ = c; }

    // ----- scale and shadow -----
    /// The shadow component: `shadow`, or, while that is empty, one found on the piece node or
    /// its image element (remembered). Null for a piece without a shadow.
    MyPuzzleShadow* FindShadow();
    /// Applies the lift scale and shadow size of the current state (nothing without a shadow).
    void UpdateShadowScale();
    /// When the piece's parent is its dock: animates to the dock's piece scale, shadow 0.
    void UpdateDockedScale();
    /// The dock's piece scale, or 1 without a dock.
    static float GetDockScale(const PuzzlePartDock* dock);
    /// Animates (time > 0.01 s and the piece active) or sets at once the scale and shadow size;
    /// a request while an animation runs only moves its targets.
    void DoUpdateShadowScale(platform::Vector2 targetScale, float targetShadow, float time);
    /// True while a scale/shadow animation runs.
    bool isShadowScaleUpdating() const;
    /// Ends a running scale/shadow animation at its targets (a restored piece lies as it was
    /// saved, without growing into it).
    void FinishShadowScale();

    // ----- geometry (the board's answers for this piece; (0, 0) without a board) -----
    platform::Vector2 GetAnchoredHomePos() const;
    platform::Vector2 GetPuzzlePartHomePosAtSurface() const;
    platform::Vector2 GetPuzzlePartHomePosAtMovingRoot() const;
    /// The piece's pivot in surface space (the root surface's local space).
    platform::Vector2 GetSurfacePos() const;
    /// True for grid neighbours (same column and rows 1 apart, or same row and columns 1 apart).
    bool IsPuzzlePartsNeighbors(const JigsawPuzzlePart& other) const;
    /// Neighbours lying in the right relative place, within a quarter cell (strict).
    bool IsPuzzlePartsNeighborsAndClose(const JigsawPuzzlePart& other) const;

    // ----- pointer feedback (called by the drag handler) -----
    /// Tints the piece with the board's selected colour.
    void OnPointerDown();
    /// Tints it white again.
    void OnPointerUp();
    /// Logs "** OnBeginDrag()".
    void OnBeginDrag();
    /// Marks the board changed.
    void OnDrag();
    /// Logs "** OnEndDrag, distance:" with the distance to home (-1 without a board).
    void OnEndDrag();
    /// Logs "CanDragMe: " with the point; true where the baked image is solid at the point
    /// (0..1 over the piece image's rectangle from its bottom-left corner), and everywhere before
    /// the first bake.
    bool CanDragMe(platform::Vector2 normalisedPoint) const;
    /// The solid pixels of the baked image, kept at bake time.
    const PieceCoverage& coverage() const { return coverage_; }

    // ----- turn (boards that rotate pieces; JigsawPuzzlePartTurn.cpp) -----
    /// Seconds of the 90° turn animation.
    static constexpr float kTurnDuration = 0.15f;
    /// Theme sound of a turn.
    static constexpr const char* kTurnSoundId = "Toggle";
    /// The turn clockwise in degrees: 0, 90, 180 or 270. A grouped piece has its group's turn.
    int turn() const { return turn_; }
    /// The turn drawn now (between the old and the new one while a turn animates).
    float shownTurn() const { return shownTurn_; }
    /// Any multiple of 90 brought into 0…270 (other values round to the nearest quarter).
    static int NormalisedTurn(int degrees);
    /// Sets the turn at once, stopping a turn animation; a piece outside a group turns its node
    /// to it (a group's node turns its pieces).
    void SetTurn(int degrees);
    /// Turns the piece (or its group) a quarter, clockwise for `step` 90 and anticlockwise for
    /// −90, with the animation and the turn sound. False, and nothing turns, on a board that does
    /// not rotate pieces or while the piece is at home, hidden, flying or its group is busy.
    bool Turn(int step);
    /// Turn(90).
    bool TurnClockwise() { return Turn(90); }
    /// Turns the node to `shownTurn()` against the surface (a grouped piece lies flat in its group).
    void ShowTurn();
    /// Where an animation from the shown angle `from` to the turn `to` ends, going the way of
    /// `step` (positive: clockwise) by less than a full circle.
    static float AnimationEnd(float from, int to, int step);

    /// Reacts to a resize of the root surface: a Dragging piece beyond half the surface width is
    /// pulled back to its left edge (anchored x = −half width).
    void OnSurfaceResized();

protected:
    void Start() override;

private:
    platform::Sequence ScaleAnimation(float time);
    platform::Sequence TurnAnimation(float from, float to);
    bool MayTurnNow();
    void GoHomeIfUprightThere();
    void SetShadowSize(float value);
    void MarkBoardChanged();
    void SizePieceImage();
    platform::Node& Surface() const;

    State _state = State::none;
    static inline uint64_t stateRevision_ = 0;
    platform::SequenceHandle scaleAnimation_;
    platform::Subscription resizeSubscription_;
    platform::Vector2 targetScaleValue{1.0f, 1.0f};
    float targetShadowValue = 0.0f;
    platform::Ref<PuzzlePartDragHandler> _ppDragHandler;
    bool dragHandlerLookedUp_ = false;
    bool usesHighlight_ = false;
    platform::Color32 color_{255, 255, 255, 255};

    // What was baked last, so a second ApplyPuzzleInfo with nothing changed bakes nothing.
    struct BakeKey {
        const platform::Image* picture = nullptr;
        PieceBakeRequest request;
        const PieceAtlas* atlas = nullptr;
        uint64_t atlasRevision = 0;
        bool SameAs(const BakeKey& other) const;
    };
    // The key of the image the piece should show now, and its board atlas slot (−1: none).
    BakeKey CurrentBakeKey(int& slot) const;
    BakeKey bakedKey_;
    bool baked_ = false;
    std::unique_ptr<PieceAtlas> ownAtlas_; // only without a board atlas slot
    int imageSlot_ = 0;
    uint64_t imageRevision_ = 0;
    PieceCoverage coverage_;
    int turn_ = 0;
    float shownTurn_ = 0.0f;
    platform::SequenceHandle turnAnimation_;
};

} // namespace pellamo
