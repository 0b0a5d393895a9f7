// The board's structural core: the grid, lock assignment, piece creation, home geometry, the
// placement questions, completion and progress.

#include "board/JigsawPuzzleControl.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/rules/PieceRules.h"
#include "catalogue/AppSettings.h"
#include "handling/JigsawDockManager.h"
#include "handling/JigsawPuzzleGroup.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"

namespace pellamo {
namespace {

using platform::Vector2;
using platform::Vector3;
using State = JigsawPuzzlePart::State;

platform::Ref<JigsawPuzzleControl>& InstanceRef() {
    // One reference for the whole process. The first call also registers a reset that clears it,
    // and the flag keeps later calls from registering again.
    static platform::Ref<JigsawPuzzleControl> instance;
    static bool registered = false;
    if (!registered) {
        registered = true;
        platform::RegisterProcessStateReset([] { InstanceRef().Reset(); });
    }
    return instance;
}

// Each new atlas gets a number never used before, so a drawer never mistakes a new atlas at an
// old address for the one it uploaded.
uint64_t nextAtlasRevision = 1;

// The piece node when the scene gives no template: a centred cell with an image child and a
// hit-test child, and the drag handler.
JigsawPuzzlePart& MakeBarePart(platform::Node& parent) {
    platform::Node& node = parent.AddChild("PuzzlePart");
    JigsawPuzzlePart& part = node.AddComponent<JigsawPuzzlePart>();
    part.puzzlePartImage = &node.AddChild("Image");
    part.raycastImage = &node.AddChild("Raycast");
    node.AddComponent<PuzzlePartDragHandler>();
    return part;
}

} // namespace

JigsawPuzzleControl* JigsawPuzzleControl::Instance() {
    return InstanceRef().Get();
}

JigsawPuzzleControl::~JigsawPuzzleControl() = default;

void JigsawPuzzleControl::Awake() {
    InstanceRef() = this;
}

void JigsawPuzzleControl::OnDestroy() {
    hintSettingSubscription_.Reset();
    // A newer board may have taken the reference in its Awake before this one is destroyed; only
    // the current holder may clear it.
    if (InstanceRef().Get() == this) InstanceRef().Reset();
}

platform::Node& JigsawPuzzleControl::RootSurface() const {
    // Without a surface set in the scene, the root of this node's tree serves as the common space
    // for distances.
    return rootSurface ? *rootSurface : node().root();
}

Vector2 JigsawPuzzleControl::WorldToSurface(Vector3 world) const {
    return RootSurface().InverseTransformPoint(world).xy();
}

// ----- grid -----

JigsawPuzzlePart* JigsawPuzzleControl::puzzleParts(int x, int y) const {
    if (x < 0 || y < 0 || x >= columnCount_ || y >= rowCount_) return nullptr;
    // Stored column by column: with 4 rows, cell (2, 1) is index 2 * 4 + 1 = 9. Atlas slots run
    // row by row instead, so the two indices must not be mixed. An empty cell answers null.
    return grid_[static_cast<std::size_t>(x * rowCount_ + y)].Get();
}

std::vector<JigsawPuzzlePart*> JigsawPuzzleControl::AllPuzzleParts() const {
    std::vector<JigsawPuzzlePart*> parts;
    parts.reserve(grid_.size());
    for (const auto& ref : grid_)
        if (JigsawPuzzlePart* part = ref.Get()) parts.push_back(part);
    return parts;
}

float JigsawPuzzleControl::Scale() const {
    // SetScale gives x and y the same value, so x stands for both.
    return node().localScale().x;
}

void JigsawPuzzleControl::SetScale(float v) {
    node().SetLocalScale({v, v, 1.0f});
}

void JigsawPuzzleControl::AllocateGrid(int columns, int rows) {
    // Negative sizes become an empty grid, which keeps the product below from going negative.
    columnCount_ = std::max(columns, 0);
    rowCount_ = std::max(rows, 0);
    grid_.assign(static_cast<std::size_t>(columnCount_ * rowCount_), {});
    ++gridRevision_;
    // Must follow the new counts: the atlas may be sized from GetPuzzlePartSize, which divides by
    // them.
    PrepareAtlas(columnCount_, rowCount_);
}

void JigsawPuzzleControl::SetPuzzlePart(int x, int y, JigsawPuzzlePart& part) {
    if (x < 0 || y < 0 || x >= columnCount_ || y >= rowCount_) return;
    grid_[static_cast<std::size_t>(x * rowCount_ + y)] = &part;
    ++gridRevision_;
}

// ----- piece images -----

PieceBaker& JigsawPuzzleControl::pieceBaker() {
    if (!baker_) baker_ = std::make_unique<PieceBaker>();
    return *baker_;
}

void JigsawPuzzleControl::PrepareAtlas(int columns, int rows) {
    const platform::Image* picture = hintTexture_.get();
    const int w = picture ? picture->Width() : 0;
    const int h = picture ? picture->Height() : 0;
    pieceMinSide_ = PieceBaker::kMinPieceSize;
    // Large grids may bake smaller pieces than the usual minimum, down to what the screen shows.
    // The clamp can only lower the minimum, never raise it: a measured 37.2 asks for 38 if the
    // minimum is above that. A measure of 0 means no usable size and leaves the minimum alone.
    if (std::max(columns, rows) > kScreenSizedPiecesAbove) {
        const float onScreen = LargestPieceImageOnScreen();
        if (onScreen > 0.0f) pieceMinSide_ = std::clamp(static_cast<int>(std::ceil(onScreen)), 1, pieceMinSide_);
    }
    const PieceImageSize size = PieceBaker::PieceSize(w, h, columns, rows, pieceMinSide_);
    // A grid of the last one's layout bakes into the same pages (new pages only after upload).
    if (!atlas_) atlas_ = std::make_unique<PieceAtlas>();
    atlas_->Reshape(std::max(columns * rows, 0), size.width, size.height);
    atlasRevision_ = nextAtlasRevision++;
    // Remembered so that a piece carrying another picture is refused a slot in this atlas.
    atlasPicture_ = picture;
}

float JigsawPuzzleControl::LargestPieceImageOnScreen() const {
    // Takes the longer side of the cell, since the result is one minimum for both directions.
    const float cell = std::max(GetPuzzlePartSize().x, GetPuzzlePartSize().y);
    const platform::Node& root = puzzleRootObj ? *puzzleRootObj : node();
    float scale = std::abs(root.lossyScale().x); // window pixels per board unit
    float side = cell * scale;
    // Pieces also show in the dock at a size of their own, so the larger of the two sizes counts.
    // A docked side that is not finite is ignored.
    if (dockManager) {
        const float docked =
            dockManager->DockedPuzzlePartSide(GetPuzzlePartSize()) * std::abs(dockManager->node().lossyScale().x);
        if (std::isfinite(docked)) side = std::max(side, docked);
    }
    side *= PieceBaker::kPuzzleScaleK; // the image reaches past the cell by its tabs
    // Zero tells PrepareAtlas that nothing could be measured.
    return std::isfinite(side) && side > 0.0f ? side : 0.0f;
}

int JigsawPuzzleControl::PieceAtlasSlotFor(const JigsawPuzzlePart& part) const {
    // A slot belongs only to a piece cut for the present grid and picture. Anything else gets -1,
    // so it can't write over another piece's pixels.
    if (!atlas_ || part.ColumnCount != columnCount_ || part.RowCount != rowCount_) return -1;
    if (part.puzzleTexture.get() != atlasPicture_) return -1;
    if (part.posX < 0 || part.posY < 0 || part.posX >= columnCount_ || part.posY >= rowCount_) return -1;
    // Row by row: with 4 columns, cell (2, 1) is slot 2 + 1 * 4 = 6.
    const int slot = part.posX + part.posY * columnCount_;
    return slot < atlas_->SlotCount() ? slot : -1;
}

PixelView JigsawPuzzleControl::PieceAtlasSlotView(int slot) {
    // Needs an existing atlas and a slot in range; neither is checked here.
    return atlas_->SlotView(slot);
}

bool JigsawPuzzleControl::PieceAtlasSlotWritable(int slot) const {
    // The tests run left to right, so the page is looked up only for a slot in range. An empty
    // page has no pixels to write to.
    return atlas_ && slot >= 0 && slot < atlas_->SlotCount() && !atlas_->Page(atlas_->Slot(slot).page).Empty();
}

void JigsawPuzzleControl::BakeGridPieces() {
    // Ends the deferral Generate began, so a piece made later bakes as it is made.
    deferPieceBakes = false;
    std::vector<JigsawPuzzlePart*> parts(grid_.size(), nullptr);
    std::vector<PieceLocks> locks(grid_.size());
    // Baking in one go needs a piece in each cell, all with the picture the atlas was prepared
    // for. The first cell that fails ends both loops.
    bool whole = atlas_ && hintTexture_ && !grid_.empty();
    for (int y = 0; y < rowCount_ && whole; ++y) {
        for (int x = 0; x < columnCount_ && whole; ++x) {
            JigsawPuzzlePart* part = puzzleParts(x, y);
            whole = part && part->puzzleTexture.get() == atlasPicture_;
            // Atlas order, not the grid's own, because BakeAll receives the locks by slot.
            const auto slot = static_cast<std::size_t>(x + y * columnCount_);
            parts[slot] = part;
            if (part) locks[slot] = part->puzzlePartLocks;
        }
    }
    // A grid with holes or without a picture bakes piece by piece, as pieces made later do.
    if (!whole || !pieceBaker().BakeAll(*hintTexture_, columnCount_, rowCount_, locks, *atlas_,
                                        PieceAtlas::kDefaultPageSize, pieceMinSide_)) {
        // Also reached when BakeAll itself answers false.
        for (JigsawPuzzlePart* part : AllPuzzleParts()) part->ApplyPuzzleInfo();
        return;
    }
    // No entry is null here: one empty cell would have cleared `whole` and taken the branch above.
    for (JigsawPuzzlePart* part : parts) part->UseBoardBake();
    // Reading every baked pixel once costs as much as the bake itself: spread it the same way.
    pieceBaker().ParallelFor(static_cast<int>(parts.size()),
                             [&parts](int i, int) { parts[static_cast<std::size_t>(i)]->KeepCoverage(); });
}

// ----- grid building -----

void JigsawPuzzleControl::Generate(int columns, int rows) {
    platform::Log::Info("*** Generate(" + std::to_string(columns) + "," + std::to_string(rows) + ")");
    // Must come before AllocateGrid, which overwrites the references to old pieces lying outside
    // the root surface.
    ClearPuzzleParts();
    AllocateGrid(columns, rows);
    // Rows bottom to top, left to right: the lock rule reads the left and lower neighbours.
    deferPieceBakes = true;
    for (int y = 0; y < rowCount_; ++y) {
        for (int x = 0; x < columnCount_; ++x) {
            JigsawPuzzlePart& part = MakePuzzlePart(x, y);
            // Entered before the next piece is made, because that piece reads its locks from the
            // grid.
            SetPuzzlePart(x, y, part);
            part.node().SetAnchoredPosition(GetPuzzlePartAnchoredHomePos(x, y));
        }
    }
    // Waits until all pieces stand in the grid, so that they can be baked together.
    BakeGridPieces();
    // Sequences of the previous puzzle must not go on over the new pieces. Clearing
    // completionStarted_ lets the new puzzle start its own completion.
    StopSequence(dropDown_);
    StopSequence(clearing_);
    StopSequence(completion_);
    StopSequence(restore_);
    completionStarted_ = false;
    dropDown_ = StartSequence(DropDownPuzzleAndMoveToDocksAnimated());
}

void JigsawPuzzleControl::ClearPuzzleParts() {
    for (JigsawPuzzlePart* part : RootSurface().GetComponentsInChildren<JigsawPuzzlePart>())
        platform::Node::Destroy(&part->node());
    // Pieces outside the root surface (a dock area elsewhere) still belong to this board.
    for (JigsawPuzzlePart* part : AllPuzzleParts()) platform::Node::Destroy(&part->node());
    for (JigsawPuzzleGroup* group : RootSurface().GetComponentsInChildren<JigsawPuzzleGroup>())
        platform::Node::Destroy(&group->node());
    // Cleared last, as AllPuzzleParts above still reads it. From here on each cell answers null
    // and the board doesn't count as completed.
    grid_.clear();
    columnCount_ = 0;
    rowCount_ = 0;
}

JigsawPuzzlePart& JigsawPuzzleControl::CreatePartNode() {
    platform::Node& parent = puzzleRootObj ? *puzzleRootObj : node();
    JigsawPuzzlePart& part = puzzlePartTemplate ? puzzlePartTemplate(parent) : MakeBarePart(parent);
    part.puzzleControl = this;
    platform::Node& n = part.node();
    // A template may return a node that hangs elsewhere; homes are computed in this parent's
    // space.
    if (n.parent() != &parent) n.SetParent(&parent, true);
    n.SetLocalScale({1.0f, 1.0f, 1.0f});
    // With anchors and pivot in the middle, an anchored position is the offset from the parent's
    // centre, which is what GetPuzzlePartAnchoredHomePos returns.
    n.SetAnchorMin({0.5f, 0.5f});
    n.SetAnchorMax({0.5f, 0.5f});
    n.SetPivot({0.5f, 0.5f});
    return part;
}

JigsawPuzzlePart& JigsawPuzzleControl::MakePuzzlePart(int x, int y) {
    return MakePuzzlePart(x, y, GetPuzzlePartLocks_Pellamo(x, y));
}

// Takes the locks as given, for a caller that already knows the cut; the overload above draws
// them.
JigsawPuzzlePart& JigsawPuzzleControl::MakePuzzlePart(int x, int y, const PieceLocks& locks) {
    JigsawPuzzlePart& part = CreatePartNode();
    part.ColumnCount = columnCount_;
    part.RowCount = rowCount_;
    part.node().SetSizeDelta(GetPuzzlePartSize());
    part.posX = x;
    part.posY = y;
    part.puzzlePartLocks = locks;
    part.node().SetName(part.PuzzlePartName());
    part.puzzleTexture = hintTexture_;
    // New pieces count as Home, so a freshly made grid satisfies IsPuzzleCompleted until pieces
    // change state. Completion is started from OnPuzzlePartHome, not from here.
    part.SetState(State::Home);
    // While Generate runs, the flag leaves this work to BakeGridPieces.
    if (!deferPieceBakes) part.ApplyPuzzleInfo();
    platform::Log::Info("* Created " + part.node().name());
    return part;
}

// The fields are the edges: x left, y top, z right, w bottom. A piece draws its top and right
// edges and takes the left and bottom ones from its neighbours, so an inner edge is drawn once.
// Edges on the border keep their default value.
PieceLocks JigsawPuzzleControl::GetPuzzlePartLocks_Pellamo(int x, int y) const {
    PieceLocks locks;
    if (x == 0 && y == 0) {
        // y is drawn before z. A grid one cell wide or high keeps that outer edge straight.
        if (rowCount_ > 1) locks.y = static_cast<float>(GetRandomLock_Pellamo());
        if (columnCount_ > 1) locks.z = static_cast<float>(GetRandomLock_Pellamo());
        return locks;
    }
    // The shared edge gets the opposite sign, so the two sides match: a left neighbour with z = 5
    // gives x = -5 here. If the neighbour isn't in the grid yet, the edge keeps its default.
    if (x > 0)
        if (const JigsawPuzzlePart* left = puzzleParts(x - 1, y)) locks.x = -left->puzzlePartLocks.z;
    // The top is drawn before the right edge here too; swapping them would give another cut from
    // the same random sequence.
    if (y < rowCount_ - 1) locks.y = static_cast<float>(GetRandomLock_Pellamo());
    if (y > 0)
        if (const JigsawPuzzlePart* below = puzzleParts(x, y - 1)) locks.w = -below->puzzlePartLocks.y;
    if (x < columnCount_ - 1) locks.z = static_cast<float>(GetRandomLock_Pellamo());
    return locks;
}

int JigsawPuzzleControl::GetRandomLock_Pellamo() {
    // Zero is left out, so a drawn lock has a sign to flip for the neighbour.
    static constexpr std::array<int, 14> kLocks{-7, -6, -5, -4, -3, -2, -1, 1, 2, 3, 4, 5, 6, 7};
    return kLocks[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(kLocks.size())))];
}

// ----- geometry -----

float JigsawPuzzleControl::GetPuzzleRootWidth() const {
    return (puzzleRootObj ? *puzzleRootObj : node()).rect().width;
}

float JigsawPuzzleControl::GetPuzzleRootHeight() const {
    return (puzzleRootObj ? *puzzleRootObj : node()).rect().height;
}

Vector2 JigsawPuzzleControl::GetPuzzlePartSize() const {
    // An empty grid counts as one cell, which avoids dividing by zero. A root 800 wide with 4
    // columns gives cells 200 wide.
    return {GetPuzzleRootWidth() / static_cast<float>(std::max(columnCount_, 1)),
            GetPuzzleRootHeight() / static_cast<float>(std::max(rowCount_, 1))};
}

Vector2 JigsawPuzzleControl::GetPuzzlePartAnchoredHomePos(int x, int y) const {
    const Vector2 cell = GetPuzzlePartSize();
    // The cell's centre, measured from the centre of the board. With 800 units and 4 columns,
    // column 0 lies at 0.5 * 200 - 400 = -300 and column 3 at 300. Row 0 is at the bottom.
    return {(static_cast<float>(x) + 0.5f) * cell.x - GetPuzzleRootWidth() / 2.0f,
            (static_cast<float>(y) + 0.5f) * cell.y - GetPuzzleRootHeight() / 2.0f};
}

Vector2 JigsawPuzzleControl::GetPuzzlePartAnchoredHomePos(const JigsawPuzzlePart& part) const {
    return GetPuzzlePartAnchoredHomePos(part.posX, part.posY);
}

Vector2 JigsawPuzzleControl::GetPuzzlePartHomePosAtSurface(const JigsawPuzzlePart& part) const {
    // Goes through world space, so the board's position and scale are included in the result.
    return WorldToSurface(node().TransformPoint(Vector3(GetPuzzlePartAnchoredHomePos(part))));
}

Vector2 JigsawPuzzleControl::GetPuzzlePartHomePosAtMovingRoot(const JigsawPuzzlePart& part) const {
    const Vector3 world = node().TransformPoint(Vector3(GetPuzzlePartAnchoredHomePos(part)));
    // Without a moving root the answer stays in the board's own coordinates.
    return movingRoot ? movingRoot->InverseTransformPoint(world).xy() : GetPuzzlePartAnchoredHomePos(part);
}

float JigsawPuzzleControl::GetDistanceToHome(const JigsawPuzzlePart& part) const {
    // Both points are taken to the root surface first; a piece may hang under another parent,
    // where its local position couldn't be compared with its home.
    return Vector2::Distance(WorldToSurface(part.node().position()), GetPuzzlePartHomePosAtSurface(part));
}

bool JigsawPuzzleControl::IsNearToHome(const JigsawPuzzlePart& part) const {
    const Vector2 pos = WorldToSurface(part.node().position());
    const Vector2 home = GetPuzzlePartHomePosAtSurface(part);
    return rules::IsNearHome({pos.x, pos.y}, {home.x, home.y}, part.node().rect().width, Scale());
}

bool JigsawPuzzleControl::CanGoHome(const JigsawPuzzlePart& part) const {
    // Being near is settled here, which is why the rule below receives a plain `true`. The
    // connection setting then decides whether a placed neighbour or a board edge is also needed.
    if (!IsNearToHome(part)) return false;
    return rules::CanGoHome(true, AppSettings::PuzzlePartRequireConnection(), HasNeighborWithStateHomeOrEdge(part));
}

bool JigsawPuzzleControl::HasNeighborWithStateHomeOrEdge(const JigsawPuzzlePart& part) const {
    return rules::IsEdgeOrNextToPlaced({part.posX, part.posY}, columnCount_, rowCount_, [this](rules::Cell c) {
        // Cells outside the grid answer null and count as not placed.
        const JigsawPuzzlePart* n = puzzleParts(c.x, c.y);
        return n && n->state() == State::Home;
    });
}

bool JigsawPuzzleControl::IsInsidePuzzleControl(const JigsawPuzzlePart& part) const {
    const platform::Rect r = node().rect();
    // Subtracting the rectangle's centre makes the test independent of the node's pivot.
    const Vector2 p = node().InverseTransformPoint(part.node().position()).xy() - r.center();
    return std::fabs(2.0f * p.x) < r.width && std::fabs(2.0f * p.y) < r.height;
}

bool JigsawPuzzleControl::IsInsidePuzzleControl(Vector2 pos) const {
    const platform::Rect r = node().rect();
    const Vector2 cell = GetPuzzlePartSize();
    // Here `pos` is already relative to the board's centre, and the border is wider by a quarter
    // cell on each side: at 800 wide with cells of 200, 2 * |x| < 900 allows x up to just under
    // 450 instead of 400.
    return std::fabs(2.0f * pos.x) < r.width + 0.5f * cell.x && std::fabs(2.0f * pos.y) < r.height + 0.5f * cell.y;
}

bool JigsawPuzzleControl::IsInsidePuzzleControlScrollView(const JigsawPuzzlePart& part) const {
    // With a scroll view, the piece must lie inside its visible rectangle as well as on the board,
    // so a spot scrolled out of view doesn't count. The left and bottom borders belong to the
    // rectangle, the right and top ones don't.
    if (parentScrollView) {
        const Vector2 p = parentScrollView->InverseTransformPoint(part.node().position()).xy();
        const platform::Rect r = parentScrollView->rect();
        if (!(r.xMin() <= p.x && p.x < r.xMin() + r.width && r.yMin() <= p.y && p.y < r.yMin() + r.height))
            return false;
    }
    return IsInsidePuzzleControl(part);
}

// ----- completion and progress -----

bool JigsawPuzzleControl::IsPuzzleCompleted() const {
    // Without this an empty grid would pass the loop and count as completed.
    if (grid_.empty()) return false;
    for (const auto& ref : grid_)
        if (!ref || ref->state() != State::Home) return false;
    return true;
}

void JigsawPuzzleControl::OnPuzzlePartHome(JigsawPuzzlePart& part) {
    NotifyAd(kAdPuzzlePartHome);
    // Several pieces may come home in turn once the last cell is filled; the flag lets only the
    // first start the sequence.
    if (IsPuzzleCompleted() && !completionStarted_) {
        completionStarted_ = true;
        completion_ = StartSequence(PuzzleCompleted());
        return;
    }
    LockInLooseNeighbours(part);
}

int JigsawPuzzleControl::GetPuzzleProgress() const {
    const int total = PuzzlePartCount();
    int home = 0;
    bool started = false;
    for (const auto& ref : grid_) {
        if (!ref) continue;
        const State s = ref->state();
        if (s == State::Home) ++home;
        // Pieces in a dock or lying loose on their own don't count as a start.
        if (s == State::Home || s == State::Dragging || s == State::Grouped) started = true;
    }
    // Exact halves go to the even number: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives
    // 38.
    int p = total > 0 ? platform::RoundToEven(static_cast<double>(home) / static_cast<double>(total) * 100.0) : 0;
    // Rounding must hide neither a start nor an unfinished board. Of 400 pieces, 1 home is 0.25%,
    // rounds to 0 and shows 1; 399 home is 99.75%, rounds to 100 and shows 99.
    if (p == 0 && started) p = 1;
    if (p == 100 && home < total) p = 99;
    platform::Log::Info("Puzzle progress: " + std::to_string(p) + "%");
    return p;
}

std::vector<std::pair<int, int>> JigsawPuzzleControl::SpiralCells(int columns, int rows) {
    std::vector<std::pair<int, int>> cells;
    int aLow = 0, aHigh = columns - 1, bLow = 0, bHigh = rows - 1;
    // Each round walks up the left column, right along the top, down the right column and back
    // along the bottom, moving a bound inwards after each side. A 3 by 3 grid gives (0,0) (0,1)
    // (0,2) (1,2) (2,2) (2,1) (2,0) (1,0) (1,1).
    while (aLow <= aHigh && bLow <= bHigh) {
        for (int b = bLow; b <= bHigh; ++b) cells.emplace_back(aLow, b);
        ++aLow;
        for (int a = aLow; a <= aHigh; ++a) cells.emplace_back(a, bHigh);
        // When only one column was left, it has just been walked; going down it again would list
        // its cells twice.
        if (aLow <= aHigh) {
            for (int b = bHigh - 1; b >= bLow; --b) cells.emplace_back(aHigh, b);
            --aHigh;
        }
        --bHigh;
        // The same for a single remaining row, already covered by the walk along the top.
        if (bLow <= bHigh) {
            for (int a = aHigh; a >= aLow; --a) cells.emplace_back(a, bLow);
            ++bLow;
        }
    }
    return cells;
}

std::vector<JigsawPuzzlePart*> JigsawPuzzleControl::GetSpiralParts() const {
    std::vector<JigsawPuzzlePart*> parts;
    // Cells without a piece are skipped, so the list can be shorter than the grid.
    for (const auto& [x, y] : SpiralCells(columnCount_, rowCount_))
        if (JigsawPuzzlePart* part = puzzleParts(x, y)) parts.push_back(part);
    return parts;
}

} // namespace pellamo
