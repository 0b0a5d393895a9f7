#pragma once
// JigsawPuzzleControl: the board. It owns the current puzzle's grid of pieces (column x from the
// left, row y from the bottom), assigns the tab/blank locks, answers the placement questions of
// the drag handler and docks (home geometry, the connection rule, inside tests), counts progress,
// and runs the life of one puzzle: start, the drop-down into the docks, clearing loose pieces,
// hiding inner pieces, the hint fade, completion, play time, change events and autosaves.
//
// One class split by concern: JigsawPuzzleControl.cpp (grid, locks, geometry, progress),
// JigsawPuzzleControlFlow.cpp (start, drop-down, next puzzle, completion), JigsawPuzzleControlPlay.cpp
// (frame work, clearing, hiding, hint, saving), JigsawPuzzleControlRestore.cpp (restoring a saved
// game) and JigsawPuzzleControlStandIns.cpp (calls into parts of the game that do not exist yet:
// logged no-ops kept where the calls belong).
//
// Spaces. "Surface space" is the local space of `rootSurface` (the root UI surface). The puzzle
// root is centred on the board rectangle with the same orientation; pieces sit in it anchored at
// its centre. The board rectangle's local scale x is the board scale `Scale`.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/JigsawPuzzlePart.h"
#include "board/PlayClock.h"
#include "pieceimage/PieceAtlas.h"
#include "pieceimage/PieceBaker.h"
#include "pieceimage/PieceLocks.h"
#include "board/PuzzleSaver.h"
#include "catalogue/PuzzleBestRecords.h"
#include "catalogue/PuzzleInfo.h"
#include "handling/PieceTwist.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/render/Image.h"

namespace pellamo {

class CcPanel;
class FinishCard;
class JigsawDockManager;
class JigsawPuzzleGroup;
class JigsawPuzzleImage;

class JigsawPuzzleControl : public platform::Component {
public:
    /// Builds one piece node under `parent` (the template of the scene) and answers its piece.
    using PartTemplate = std::function<JigsawPuzzlePart&(platform::Node& parent)>;
    /// Builds one piece group node under `parent` and answers its group.
    using GroupTemplate = std::function<JigsawPuzzleGroup&(platform::Node& parent)>;

    /// The board of the current play scene (the last one created), or null.
    static JigsawPuzzleControl* Instance();

    // ----- scene data (set by the scene builder before the first frame) -----
    /// The root UI surface whose local space is "surface space"; the board's root node if unset.
    platform::Ref<platform::Node> rootSurface;
    /// Child of the board, centred on it: pieces at home and lying loose sit here.
    platform::Ref<platform::Node> puzzleRootObj;
    /// Pieces are reparented here while they move or are dragged; aligned with the board every frame.
    platform::Ref<platform::Node> movingRoot;
    /// Holds hidden inner pieces.
    platform::Ref<platform::Node> hiddenPanel;
    /// Optional viewport of the zoomable scroll view holding the board.
    platform::Ref<platform::Node> parentScrollView;
    /// The hint image under the pieces and its optional backdrop.
    platform::Ref<platform::Node> puzzleHintImage;
    platform::Ref<platform::Node> puzzleHintImageBackground;
    /// Called whenever the hint image's opacity changes (the scene points it at the hint's
    /// opacity group); may be empty.
    std::function<void(float)> hintImageOpacitySink;
    /// Makes piece nodes; when empty a bare piece node with a drag handler is made.
    PartTemplate puzzlePartTemplate;
    /// Makes piece group nodes; when empty the standard group of src/handling is made.
    GroupTemplate puzzleGroupTemplate;
    /// The dock manager of the scene.
    platform::Ref<JigsawDockManager> dockManager;
    /// The full picture display; optional.
    platform::Ref<JigsawPuzzleImage> jigsawPuzzleImage;
    /// Celebration elements; each may be absent.
    platform::Ref<platform::Node> largeButtonPanel;
    platform::Ref<platform::Node> smallReloadButton;
    platform::Ref<platform::Node> stars;
    platform::Ref<platform::Node> balloonGenerator;
    /// The card of the finish (size, time, best time), shown once the celebration is over.
    platform::Ref<FinishCard> finishCard;
    /// An invisible area under the balloons, active while the celebration runs: a tap on it skips.
    platform::Ref<platform::Node> celebrationSkipArea;
    /// The picture's credit panel, shown after completion for Creative Commons pictures.
    platform::Ref<CcPanel> ccPanel;
    /// Sound clips (resource names); empty plays the theme sound of the id.
    std::string diassembleSound;
    std::string completeSound;
    /// Tint of a pressed piece.
    platform::Color32 selectedColor{195, 195, 195, 255};
    /// A dropped group moves onto the group it joins (true), or that group moves onto it (false).
    bool GroupJoinOrderDragToFixed = true;
    bool debugCheckIfCanBeJoined = false;
    /// Hint fade time in seconds.
    float fadeDuration = 0.5f;

    // ----- events and play state -----
    /// Raised at most every 0.2 s of real time after changes.
    platform::Event<> onPuzzleChanged;
    /// Raised when a drop-down (or a restore) finishes.
    platform::Event<> onPuzzleLoaded;
    /// Play time of the current puzzle in seconds (not reset by a new puzzle on the same board).
    double PuzzlePlayTimeSecsNew = 0.0;
    /// What of the passing time counts as play (background and idle minutes do not).
    PlayClock playClock;
    /// y (surface units, below the screen) to which the pieces fall at the start.
    float targetPosY = 0.0f;

    // ----- the picture -----
    /// The current puzzle picture (the hint image's texture); every new piece takes it.
    const PuzzlePicture& puzzleHintTexture() const { return hintTexture_; }
    /// Opacity of the hint image now (0 hidden, 1 shown).
    float HintImageOpacity() const { return hintOpacity_; }

    /// The root UI surface (`rootSurface`, or the board's root node when unset).
    platform::Node& RootSurface() const;

    // ----- grid -----
    int columnCount() const { return columnCount_; }
    int rowCount() const { return rowCount_; }
    int PuzzlePartCount() const { return columnCount_ * rowCount_; }
    /// The piece of cell (x, y), or null off the grid or before a grid exists.
    JigsawPuzzlePart* puzzleParts(int x, int y) const;
    /// Every piece of the grid, columns left to right, each column bottom to top.
    std::vector<JigsawPuzzlePart*> AllPuzzleParts() const;
    /// The board scale (the board rectangle's local scale x).
    float Scale() const;
    /// Sets the board rectangle's scale to (v, v, 1).
    void SetScale(float v);

    // ----- piece images -----
    /// The atlas holding every piece image of the current grid; null before a grid exists.
    /// The drawer may upload its pages and free each one after its upload; pieces rebaked after
    /// that bake into atlases of their own.
    PieceAtlas* pieceAtlas() const { return atlas_.get(); }
    /// Process-unique number of the current atlas layout and picture; changes whenever a grid is
    /// allocated (the atlas object and its pages are kept when the layout stays the same).
    uint64_t PieceAtlasRevision() const { return atlasRevision_; }
    /// Engine of the board's bakes (created on first use).
    PieceBaker& pieceBaker();
    /// Boards larger than this many pieces a side size their piece images to the screen.
    static constexpr int kScreenSizedPiecesAbove = 15;
    /// Smallest side of the current grid's piece images: PieceBaker::kMinPieceSize up to
    /// kScreenSizedPiecesAbove pieces a side; above that the largest size a piece image reaches
    /// on screen (in a dock, or on the board at the largest zoom) in window pixels, so no texel
    /// is baked that the screen cannot show.
    int PieceMinSide() const { return pieceMinSide_; }
    /// The largest side, in window pixels, a piece image of the current grid reaches on screen:
    /// on the board (at the largest zoom a piece matches its dock size) or in a dock; 0 when the
    /// layout gives no size yet.
    float LargestPieceImageOnScreen() const;
    /// Piece use: the slot of `part`'s cell when the atlas fits its grid and picture, else -1
    /// (its page may have been freed after upload: see PieceAtlasSlotWritable).
    int PieceAtlasSlotFor(const JigsawPuzzlePart& part) const;
    /// Piece use: true while the page of `slot` still holds pixels, so a bake can go there.
    bool PieceAtlasSlotWritable(int slot) const;
    /// Piece use: a writable window onto a slot of the atlas.
    PixelView PieceAtlasSlotView(int slot);

    // ----- grid building -----
    /// Clears the board, makes a columns × rows grid with fresh locks, every piece at home, then
    /// starts the drop-down.
    void Generate(int columns, int rows);
    /// Destroys every active piece, then every active piece group, under the root surface.
    void ClearPuzzleParts();
    /// Creates the piece of cell (x, y) with locks from GetPuzzlePartLocks_Pellamo.
    JigsawPuzzlePart& MakePuzzlePart(int x, int y);
    /// Creates the piece of cell (x, y) with the given locks.
    JigsawPuzzlePart& MakePuzzlePart(int x, int y, const PieceLocks& locks);
    /// Locks for cell (x, y), consistent with the already made left and lower neighbours.
    PieceLocks GetPuzzlePartLocks_Pellamo(int x, int y) const;
    /// A random connector from −7…−1, 1…7 (never 0).
    static int GetRandomLock_Pellamo();
    /// Allocates an empty grid of columns × rows (engine of Generate; the save restore uses it).
    void AllocateGrid(int columns, int rows);
    /// Stores `part` at cell (x, y) of the allocated grid.
    void SetPuzzlePart(int x, int y, JigsawPuzzlePart& part);
    /// Bakes the images of every piece of the grid into the atlas in one call, pieces spread over
    /// the baker's threads, and hands each piece its slot; pieces made by MakePuzzlePart while
    /// `deferPieceBakes` is set wait for this instead of baking one by one.
    void BakeGridPieces();
    /// While true, MakePuzzlePart leaves the bake to BakeGridPieces.
    bool deferPieceBakes = false;

    // ----- play style (JigsawPuzzleControlTurns.cpp) -----
    /// The cut of the current board's connectors.
    PieceCut pieceCut() const { return pieceCut_; }
    /// Whether a tap or a twist turns this board's pieces (they started turned).
    bool RotatesPieces() const { return rotatePieces_; }
    /// Sets both for the grids made from now on (Generate, a restore).
    void SetPlayStyle(PieceCut cut, bool rotate);
    /// Takes the difficulty screen's choices for a new board: its cut (a wavy cut gets a fresh
    /// seed from the seeded random source) and rotation, which the puzzle of the day never has.
    void ChoosePlayStyleForNewBoard();
    /// Gives every piece of the grid a quarter turn drawn from the seeded random source.
    void TurnPiecesAtRandom();

    // ----- geometry -----
    platform::Vector2 GetPuzzlePartSize() const;
    float GetPuzzleRootWidth() const;
    float GetPuzzleRootHeight() const;
    platform::Vector2 GetPuzzlePartAnchoredHomePos(int x, int y) const;
    platform::Vector2 GetPuzzlePartAnchoredHomePos(const JigsawPuzzlePart& part) const;
    /// The piece's home in surface space.
    platform::Vector2 GetPuzzlePartHomePosAtSurface(const JigsawPuzzlePart& part) const;
    /// The piece's home in the moving root's local space.
    platform::Vector2 GetPuzzlePartHomePosAtMovingRoot(const JigsawPuzzlePart& part) const;
    /// Surface-space distance from the piece's position to its home.
    float GetDistanceToHome(const JigsawPuzzlePart& part) const;
    /// Within half a piece width × Scale of home (strict).
    bool IsNearToHome(const JigsawPuzzlePart& part) const;
    /// Near home and (connection being required) on the outer ring or next to a placed piece.
    bool CanGoHome(const JigsawPuzzlePart& part) const;
    /// The cell is on the outer ring, or a grid neighbour is Home.
    bool HasNeighborWithStateHomeOrEdge(const JigsawPuzzlePart& part) const;
    /// Inside the viewport (when there is one) and inside the board rectangle.
    bool IsInsidePuzzleControlScrollView(const JigsawPuzzlePart& part) const;
    /// The piece's position is strictly inside the board rectangle.
    bool IsInsidePuzzleControl(const JigsawPuzzlePart& part) const;
    /// A stored anchored position lies inside the board with a quarter-cell margin (strict).
    bool IsInsidePuzzleControl(platform::Vector2 pos) const;

    // ----- completion and progress -----
    /// Every piece is Home (false for an empty board).
    bool IsPuzzleCompleted() const;
    /// While the finish is celebrated (stars, balloons, the picture's name), ends it at once with
    /// the stars earned, the finish card and the large buttons; answers whether there was one.
    bool SkipCelebration();
    /// Announces the finish and its time.
    void AnnounceCompleted() const;
    /// A piece settled at home: ad notification, then the completion sequence when all are home;
    /// otherwise loose neighbours already lying on their own homes lock in after it.
    void OnPuzzlePartHome(JigsawPuzzlePart& part);
    /// Sends home each loose piece or group next to `part` that lies within the snap distance of
    /// its own home (the same flight and sound as a drop); each arrival looks at its neighbours in
    /// turn, so a row laid early locks in piece by piece.
    void LockInLooseNeighbours(const JigsawPuzzlePart& part);
    /// 0…100; 0 only untouched, 100 only finished. Logs "Puzzle progress: {p}%".
    int GetPuzzleProgress() const;
    /// Announces how many pieces are home of how many.
    void AnnouncePlaced() const;
    /// The pieces in spiral order, outside ring first (for the debug auto-finish).
    std::vector<JigsawPuzzlePart*> GetSpiralParts() const;
    /// Spiral order of a columns × rows grid as (x, y) cells.
    static std::vector<std::pair<int, int>> SpiralCells(int columns, int rows);
    static constexpr bool IsPuzzleGroupsSupported() { return true; }
    static constexpr bool IsHideInnerPuzzlePartsSupported() { return true; }

    // ----- play flow -----
    /// Prepares the current puzzle's picture, then restores or generates.
    void PlayCurrentPuzzle();
    /// Generates the current puzzle anew (no restore, no ad notification).
    void RePlayCurrentPuzzle();
    /// Moves on to the next puzzle of the category (ignored while a drop-down, clearing or
    /// restore runs); at the end without `infinite` leaves for the level menu.
    void PlayNextPuzzle(bool infinite);
    /// Some piece lies loose on the board (state Dragging).
    bool HasUnplacedPuzzlePartsOnMovingRoot() const;
    /// Sends every loose piece back to a dock.
    void ClearUnplacedPuzzlePartsAnimated();
    /// Some border piece is not Home.
    bool HasUnplacedBorderPuzzleParts() const;
    /// Some piece is Hidden.
    bool HasHiddenInnerPuzzleParts() const;
    /// Unhides hidden pieces, or else (a border piece still unplaced) hides the inner ones.
    void ShowHideInnerPuzzleParts();
    /// Fades the hint towards the current ShowHintImage setting.
    void HintImageOnOff();
    /// Saves an enabled, changed puzzle (progress record and save file). `filename` empty: the
    /// current puzzle's id. `mode` Now returns with both files on disk; the autosave queues them
    /// for the background writer so the frame does not wait for the disk. The board counts as
    /// changed again when either write fails, so the next autosave or leaving tries again.
    void SavePuzzle(const std::string& filename, platform::WriteMode mode = platform::WriteMode::Now);
    /// Sets the pending-change-event and needs-saving flags.
    void MarkPuzzleChanged();
    /// Starts restoring the saved game of `filename` (empty: the current puzzle) from its save
    /// file: the one of the progress record's size, else the one of the chosen size (only offered
    /// sizes). False (nothing changed but the play time) when neither can be read. A file that is
    /// not a save document, or places no piece, is kept beside as ".bad".
    bool LoadPuzzle(const std::string& filename);
    /// Starts restoring puzzle `id`'s save file of n × n pieces, offered size or not (LoadPuzzle
    /// picks n; benchmarks and tools restore any grid the board can build). False when the file
    /// cannot be read.
    bool RestorePuzzleOfSize(const std::string& id, int n);
    /// The save-file path of `filename` (empty: the current puzzle's id) at the current
    /// PuzzlePiecesPerSide; "" when there is no data folder or no id.
    std::string GetCurrentPuzzleNamePath(const std::string& filename) const;

    /// The player may play: enabled and no drop-down, clearing or restore running.
    bool IsPuzzleEnabled() const { return _isPuzzleEnabled && _isDropDownCompleted; }
    /// No drop-down, clearing or restore is running.
    bool IsDropDownCompleted() const { return _isDropDownCompleted; }
    /// Stores the flag; true also enables the puzzle.
    void SetIsDropDownCompleted(bool value);
    /// True while a change event is pending.
    bool isPuzzleChangedNeedToInvoke() const { return _isPuzzleChangedNeedToInvoke; }
    /// True while the puzzle changed since the last save that reached the disk.
    bool isPuzzleChangedNeedToSave() const { return _isPuzzleChangedNeedToSave; }

    /// Log texts other code and tests match.
    static constexpr const char* kMissingPictureLog = "LoadTextureFromRes() == null, ";

    ~JigsawPuzzleControl() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // grid (JigsawPuzzleControl.cpp)
    platform::Vector2 WorldToSurface(platform::Vector3 world) const;
    void PrepareAtlas(int columns, int rows);
    JigsawPuzzlePart& CreatePartNode();
    // flow (JigsawPuzzleControlFlow.cpp)
    void PreparePicture(const PuzzleInfo& info);
    void SetPicture(PuzzlePicture picture);
    void UsePictureForSide(int n);
    void PlayOrShowLoadedPuzzle();
    void HidePlayButtons();
    platform::Sequence GenerateSequence();
    platform::Sequence NextPuzzleSequence(PuzzleInfo info);
    /// Plays the current puzzle once the browser build has downloaded its picture.
    platform::Sequence PlayWhenPictureArrives(std::string resImagePath);
    platform::Sequence DropDownPuzzleAndMoveToDocksAnimated();
    platform::Sequence PuzzleCompleted();
    bool IsDockOnScreen(const PuzzlePartDock& dock) const;
    void StartFalls(std::vector<platform::Ref<JigsawPuzzlePart>>& list);
    void StopFlowSequences();
    static double DropDownDelay(int pieceCount);
    // play (JigsawPuzzleControlPlay.cpp)
    void AlignMovingRoot();
    void PlaceHiddenPanel();
    void RaiseChangeEventIfDue();
    void AutoSaveIfDue();
    void CountPlayTime();
    platform::Sequence ClearUnplacedSequence();
    void HideInnerPuzzleParts();
    void UnhideInnerPuzzleParts();
    void SetHintImageOpacity(float alpha);
    void SetHintImageInstant(bool shown);
    platform::Sequence HintFade(bool show);
    // restore (JigsawPuzzleControlRestore.cpp)
    struct RestoreSource {
        std::string id;
        std::string path;
        int n = 0;
    };
    platform::Sequence RestoreSequence(PuzzleSaver saver, RestoreSource source);
    void SettleRestoredRecord(const RestoreSource& source, int progress);
    std::vector<platform::Ref<JigsawPuzzlePart>> CreateRestoredParts(const PuzzleSaver& saver, int n);
    JigsawPuzzlePart* UnclaimedPartAt(const PuzzleSaver::PuzzleData& entry) const;
    void RestoreHomePart(const PuzzleSaver::PuzzleData& entry);
    void RestoreLoosePart(const PuzzleSaver::PuzzleData& entry);
    std::vector<platform::Ref<JigsawPuzzlePart>> ValidGroupMembers(const PuzzleSaver::PuzzleData& entry) const;
    JigsawPuzzleGroup* CreateRestoredGroup(const PuzzleSaver::PuzzleData& entry,
                                           const std::vector<platform::Ref<JigsawPuzzlePart>>& members);
    void FillRestoredGroup(JigsawPuzzleGroup& group, const std::vector<platform::Ref<JigsawPuzzlePart>>& members);
    void ClaimForRestoredGroup(const JigsawPuzzlePart& part);
    bool IsClaimedForRestoredGroup(const JigsawPuzzlePart& part) const;
    void DockUnplacedParts(std::vector<platform::Ref<JigsawPuzzlePart>>& parts, bool shuffle = true);
    void ApplySavedTurns(const PuzzleSaver& saver, int n);
    void FollowTwist();
    // calls into the rest of the game (JigsawPuzzleControlStandIns.cpp)
    /// Plays `clip` (a resource path) at `volume`, or the theme sound `themeId` when `clip` is empty.
    static void PlayClip(const std::string& clip, const char* themeId, float volume);
    static constexpr int kAdBeforePlayPuzzle = 2;
    static constexpr int kAdPuzzlePartHome = 3;
    static constexpr int kAdPuzzleCompleted = 4;
    static void NotifyAd(int notification);
    static void RecordProgress(const std::string& id, int piecesPerSide, int progress, int playSecs,
                               platform::WriteMode mode = platform::WriteMode::Now, platform::WriteDone done = {});
    void WriteSaveFile(const std::string& id, int piecesPerSide, platform::WriteMode mode, platform::WriteDone done);
    // saving (JigsawPuzzleControlPlay.cpp)
    /// The outcome handler shared by the `writes` writes of one save: once all have answered it
    /// tells SavingNotice and marks the board changed again when any failed.
    platform::WriteDone TrackSave(int writes);
    /// Leaving, pausing and quitting: lands what is queued, then saves now whatever is changed
    /// or not yet known to be on disk.
    void SaveBeforeStop();
    /// Records the finish (stars by size, best time) in lastFinish_.
    void RaiseStarCount();
    void LogPuzzleCompleteEvent();
    /// Counts the finished puzzle towards the streak when it is the puzzle of the day.
    static void CountPuzzleOfTheDay();
    void HideLargeButtonsAnimated();
    void ShowLargeButtons();
    void ShowSmallReloadButton(bool shown);
    float ZoomToBase();
    float ShowStars(int count);
    void HideStars();
    void ShowFinishedPuzzle();
    void ShowCcInfo();
    void LoadSceneOfSceneLoader();
    void LoadLevelMenuScene();

    void EndCelebration();
    PuzzleBestRecords::Finish lastFinish_;
    bool celebrating_ = false;
    int columnCount_ = 0;
    int rowCount_ = 0;
    std::vector<platform::Ref<JigsawPuzzlePart>> grid_; // index x * rowCount + y
    uint64_t gridRevision_ = 0;                         // counts grid changes, for the census below

    // What the buttons ask of the pieces after each change event, counted in one walk over the
    // grid and kept until a piece changes state, the grid changes or a node goes (a piece held
    // and moved changes none of them, so its frames walk nothing).
    struct PartCensus {
        uint64_t stateRevision = 0;
        uint64_t gridRevision = 0;
        uint64_t structureRevision = 0;
        bool counted = false;
        bool anyLoose = false;
        bool anyBorderUnplaced = false;
        bool anyHidden = false;
    };
    const PartCensus& Census() const;
    mutable PartCensus census_;

    PuzzlePicture hintTexture_;
    std::string picturePath_; // the resource hintTexture_ came from
    float hintOpacity_ = 0.0f;
    platform::SequenceHandle hintFade_;
    platform::Subscription hintSettingSubscription_;

    PieceCut pieceCut_;
    bool rotatePieces_ = false;
    std::unique_ptr<PieceTwist> twist_; // made on the first frame of a board that turns pieces
    std::unique_ptr<PieceBaker> baker_;
    std::unique_ptr<PieceAtlas> atlas_;
    uint64_t atlasRevision_ = 0;
    const platform::Image* atlasPicture_ = nullptr;
    int pieceMinSide_ = PieceBaker::kMinPieceSize;

    bool _isPuzzleEnabled = false;
    bool _isDropDownCompleted = false;
    bool _isPuzzleChangedNeedToInvoke = false;
    bool _isPuzzleChangedNeedToSave = false;
    double timeOfLastPuzzleChangedEvent = 0.0;
    double puzzleSaveTimeout = 0.0;
    int queuedSave_ = 0;  // number of the last save handed to the writer
    int settledSave_ = 0; // number of the last save whose outcome came back
    double _lastRealtimeSinceStartup = 0.0;
    bool completionStarted_ = false;
    platform::SequenceHandle flow_; // generate or next-puzzle sequence
    platform::SequenceHandle dropDown_;
    platform::SequenceHandle clearing_;
    platform::SequenceHandle completion_;
    platform::SequenceHandle restore_;
    std::vector<bool> restoreClaims_; // pieces restored groups take next frame, index x + y * n
};

} // namespace pellamo
