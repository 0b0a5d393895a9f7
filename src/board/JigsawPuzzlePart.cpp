/*
 * Keeps one piece's state, baked picture, lift scale and shadow in step. SetState is the hub: it
 * switches hit testing, starts the scale and shadow change, marks the board and picks the
 * highlight. The image comes either from a bake here or from the board's bake of the whole grid.
 * Both paths record a key of what was baked, so a repeated request costs nothing, and the coverage
 * kept from the pixels later answers presses. Geometry questions go to the board, with neutral
 * answers when there is none.
 */
#include "board/JigsawPuzzlePart.h"

#include <cmath>
#include <cstdio>

#include "board/JigsawPuzzleControl.h"
#include "board/MyPuzzleShadow.h"
#include "board/rules/PieceRules.h"
#include "handling/PuzzlePartDock.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "shell/ResizeEvent.h"

namespace pellamo {
namespace {

using platform::Vector2;
using platform::Vector3;

// Lock values are whole numbers; anything else still prints readably.
std::string PlainNumber(float v) {
    char buffer[32];
    // The 1e9 limit keeps the cast within the range of int. So -5 prints as "-5" and 0.25 as
    // "0.25", while infinities and NaN fall through to %g.
    if (std::floor(v) == v && std::fabs(v) < 1e9f) std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(v));
    else std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

bool TakesPointerInput(JigsawPuzzlePart::State s) {
    using S = JigsawPuzzlePart::State;
    return s == S::Docked || s == S::Dragging || s == S::Grouped;
}

// Pieces made without a board bake here; one thread is plenty for a single piece.
PieceBaker& LoneBaker() {
    static PieceBaker baker(1);
    return baker;
}

// Stands in for an unset picture. Being one static object it has a constant address, so two bake
// keys without a picture compare equal.
const platform::Image& EmptyPicture() {
    static const platform::Image empty;
    return empty;
}

} // namespace

// ----- state -----

void JigsawPuzzlePart::SetState(State value) {
    if (_state == value) return;
    _state = value;
    // The counter is shared by all pieces and moves only on a real change, because an equal value
    // has already returned above.
    ++stateRevision_;
    if (raycastImage) raycastImage->SetActive(TakesPointerInput(value));
    // Reads _state, so it has to come after the assignment.
    UpdateShadowScale();
    MarkBoardChanged();
    usesHighlight_ = puzzlePartShineMaterial && (value == State::Dragging || value == State::Grouped);
}

const char* JigsawPuzzlePart::StateName(State value) {
    switch (value) {
    case State::Home: return "Home";
    case State::Docked: return "Docked";
    case State::Moving: return "Moving";
    case State::Dragging: return "Dragging";
    case State::AtTargetPoint: return "AtTargetPoint";
    case State::Grouped: return "Grouped";
    case State::Hidden: return "Hidden";
    case State::none: return "none";
    }
    // Reached only by a value outside the enumeration.
    return "none";
}

void JigsawPuzzlePart::MarkBoardChanged() {
    if (puzzleControl) puzzleControl->MarkPuzzleChanged();
}

// ----- derived -----

std::string JigsawPuzzlePart::PuzzlePartName() const {
    const PieceLocks& l = puzzlePartLocks;
    return std::to_string(posX) + ":" + std::to_string(posY) + " (" + PlainNumber(l.x) + "," + PlainNumber(l.y) + "," +
           PlainNumber(l.z) + "," + PlainNumber(l.w) + ")";
}

bool JigsawPuzzlePart::IsInnerPuzzlePart() const {
    const PieceLocks& l = puzzlePartLocks;
    // One straight edge (0) makes the product 0: (-5,4,7,-1) gives 140 and is inner, (0,4,7,-1)
    // gives 0 and is not.
    return l.x * l.y * l.z * l.w != 0.0f;
}

float JigsawPuzzlePart::PuzzleControlScale() const {
    return puzzleControl ? puzzleControl->Scale() : 1.0f;
}

PuzzlePartDragHandler* JigsawPuzzlePart::ppDragHandler() {
    // The lookup repeats for as long as the reference is empty, so a handler added to the node
    // later is still found.
    if (!dragHandlerLookedUp_ || !_ppDragHandler) {
        _ppDragHandler = GetComponent<PuzzlePartDragHandler>();
        dragHandlerLookedUp_ = true;
    }
    return _ppDragHandler.Get();
}

// ----- image -----

JigsawPuzzlePart::BakeKey JigsawPuzzlePart::CurrentBakeKey(int& slot) const {
    // Collects every input that decides the pixels. Without a board the slot is -1, the minimum
    // size is the baker's own, and the atlas fields stay empty. A slot of 0 or more implies a
    // board, which callers rely on when they use the board pointer unchecked.
    const platform::Image& picture = puzzleTexture ? *puzzleTexture : EmptyPicture();
    JigsawPuzzleControl* board = puzzleControl.Get();
    slot = board ? board->PieceAtlasSlotFor(*this) : -1;
    const int minSide = board ? board->PieceMinSide() : PieceBaker::kMinPieceSize;
    BakeKey key{&picture, PieceBakeRequest{posX, posY, ColumnCount, RowCount, puzzlePartLocks, minSide}, nullptr, 0};
    if (slot >= 0) {
        key.atlas = board->pieceAtlas();
        key.atlasRevision = board->PieceAtlasRevision();
    }
    return key;
}

bool JigsawPuzzlePart::BakeKey::SameAs(const BakeKey& other) const {
    // Pictures are compared by address, not by pixels, so another Image object forces a new bake
    // even if it looks the same. A changed atlas revision does so too.
    return picture == other.picture && request.posX == other.request.posX && request.posY == other.request.posY &&
           request.columnCount == other.request.columnCount && request.rowCount == other.request.rowCount &&
           request.locks == other.request.locks && request.minPieceSize == other.request.minPieceSize &&
           atlas == other.atlas && atlasRevision == other.atlasRevision;
}

void JigsawPuzzlePart::ApplyPuzzleInfo() {
    // An unexpected mode is only logged; the bake below runs regardless.
    if (useRenderTarget == UseRenderTarget::UseRTOldCode) {
        platform::Log::Error("ApplyPuzzleInfo: UseRTOldCode");
    } else if (useRenderTarget != UseRenderTarget::UseRT) {
        platform::Log::Error("ApplyPuzzleInfo: none");
    }
    // FIXME: every mode bakes once; a live-drawn piece has no use on the CPU baker.
    int slot = -1;
    const BakeKey key = CurrentBakeKey(slot);
    if (!baked_ || !key.SameAs(bakedKey_)) {
        const platform::Image& picture = *key.picture;
        JigsawPuzzleControl* board = puzzleControl.Get();
        // The key names the board's slot even when its page was freed after upload and the
        // pixels go to an atlas of the piece's own, so asking again bakes nothing.
        if (slot >= 0 && board->PieceAtlasSlotWritable(slot)) {
            board->pieceBaker().BakeInto(picture, key.request, board->PieceAtlasSlotView(slot));
            // ImageAtlas prefers the piece's own atlas, so that one must go before the board's
            // slot can be seen.
            ownAtlas_.reset();
            imageSlot_ = slot;
        } else {
            const PieceImageSize size = PieceBaker::PieceSize(picture.Width(), picture.Height(), ColumnCount, RowCount,
                                                              key.request.minPieceSize);
            // The private atlas is reused only while its slot has the right size and its page
            // still holds pixels; a page emptied in the meantime needs a fresh atlas to bake into.
            if (!ownAtlas_ || ownAtlas_->Slot(0).width != size.width || ownAtlas_->Slot(0).height != size.height ||
                ownAtlas_->Page(0).Empty())
                ownAtlas_ = std::make_unique<PieceAtlas>(1, size.width, size.height);
            PieceBaker& baker = board ? board->pieceBaker() : LoneBaker();
            baker.BakeInto(picture, key.request, ownAtlas_->SlotView(0));
            imageSlot_ = 0;
        }
        bakedKey_ = key;
        baked_ = true;
        ++imageRevision_;
        // Must follow the writes to baked_ and imageSlot_: ImageAtlas returns null until the piece
        // counts as baked, and the coverage would then be cleared instead of captured.
        KeepCoverage();
    }
    // Runs even when nothing was baked, since the node's size may have changed while the key did
    // not.
    SizePieceImage();
}

void JigsawPuzzlePart::UseBoardBake() {
    int slot = -1;
    const BakeKey key = CurrentBakeKey(slot);
    // The first test also covers a piece without a board, so the pointer is used only when it is
    // set.
    if (slot < 0 || !puzzleControl->PieceAtlasSlotWritable(slot)) {
        ApplyPuzzleInfo(); // the board's atlas has no baked slot for this piece after all
        return;
    }
    ownAtlas_.reset();
    imageSlot_ = slot;
    bakedKey_ = key;
    baked_ = true;
    // No pixels are drawn here, but the slot's content is new to this piece, so drawers have to
    // upload it again.
    ++imageRevision_;
    SizePieceImage();
}

// Presses ask the piece whether it is solid under the finger; the atlas pages leave the CPU
// after upload, so the answer is kept now.
void JigsawPuzzlePart::KeepCoverage() {
    const PieceAtlas* atlas = ImageAtlas();
    if (!atlas || imageSlot_ < 0 || imageSlot_ >= atlas->SlotCount()) {
        coverage_.Clear();
        return;
    }
    const AtlasSlot& slot = atlas->Slot(imageSlot_);
    coverage_.Capture(atlas->Page(slot.page), slot.x, slot.y, slot.width, slot.height);
}

const PieceAtlas* JigsawPuzzlePart::ImageAtlas() const {
    if (!baked_) return nullptr;
    if (ownAtlas_) return ownAtlas_.get();
    return puzzleControl ? puzzleControl->pieceAtlas() : nullptr;
}

void JigsawPuzzlePart::SizePieceImage() {
    if (!puzzlePartImage) return;
    platform::Node& image = *puzzlePartImage;
    image.SetAnchorMin({0.5f, 0.5f});
    image.SetAnchorMax({0.5f, 0.5f});
    image.SetPivot({0.5f, 0.5f});
    // With both anchors at the parent's centre this is the full size: a cell 39 units wide gets an
    // image 64 units wide, leaving room for connectors that reach past the cell.
    image.SetSizeDelta(node().rect().size() * PuzzleScaleK);
    image.SetAnchoredPosition({0.0f, 0.0f});
}

// ----- scale and shadow -----

MyPuzzleShadow* JigsawPuzzlePart::FindShadow() {
    if (!shadow) {
        shadow = GetComponent<MyPuzzleShadow>();
        if (!shadow && puzzlePartImage) shadow = puzzlePartImage->GetComponent<MyPuzzleShadow>();
    }
    return shadow.Get();
}

void JigsawPuzzlePart::SetShadowSize(float value) {
    // Uses the remembered reference without searching, so a piece whose shadow was not yet found
    // keeps its size silently.
    if (MyPuzzleShadow* s = shadow.Get()) s->SetShadowSize(value);
}

void JigsawPuzzlePart::UpdateShadowScale() {
    if (!FindShadow()) return;
    switch (_state) {
    // Home is the one state applied at once, with time 0; ScaleAnimation depends on that when it
    // stops early.
    case State::Home: DoUpdateShadowScale({1.0f, 1.0f}, 0.0f, 0.0f); break;
    case State::Docked:
    // Nothing is set for a docked piece here; its scale comes from the dock through
    // UpdateDockedScale.
    case State::none: break;
    case State::Moving:
    case State::Dragging: DoUpdateShadowScale({dragScale, dragScale}, 1.0f, rescaleTime); break;
    case State::AtTargetPoint:
    case State::Grouped:
    case State::Hidden: DoUpdateShadowScale({1.0f, 1.0f}, 1.0f, rescaleTime); break;
    }
}

void JigsawPuzzlePart::UpdateDockedScale() {
    PuzzlePartDock* d = dock.Get();
    // The dock reference alone is not enough: a piece that has been moved under another parent
    // must not take the tray's scale.
    if (!d || node().parent() != &d->node()) return;
    const float s = GetDockScale(d);
    DoUpdateShadowScale({s, s}, 0.0f, rescaleTime);
}

float JigsawPuzzlePart::GetDockScale(const PuzzlePartDock* d) {
    return d ? d->GetPuzzlePartScaleInDock() : 1.0f;
}

void JigsawPuzzlePart::DoUpdateShadowScale(Vector2 targetScale, float targetShadow, float time) {
    // Targets are stored before any early return because a running animation reads them afresh
    // each frame. It keeps its own start values and duration, so a new request does not restart
    // the clock.
    targetScaleValue = targetScale;
    targetShadowValue = targetShadow;
    if (time > 0.01f && node().activeInHierarchy()) {
        if (isShadowScaleUpdating()) return; // the running animation picks up the new targets
        scaleAnimation_ = StartSequence(ScaleAnimation(time));
        return;
    }
    SetShadowSize(targetShadow);
    node().SetLocalScale({targetScale.x, targetScale.y, 1.0f});
}

platform::Sequence JigsawPuzzlePart::ScaleAnimation(float time) {
    const Vector3 startScale = node().localScale();
    const float startShadow = shadow ? shadow->ShadowSize() : 0.0f;
    float t = 0.0f;
    for (;;) {
        // The end is tested before stepping, so the final pass writes the latest targets exactly,
        // free of interpolation rounding.
        if (t >= time) {
            SetShadowSize(targetShadowValue);
            node().SetLocalScale({targetScaleValue.x, targetScaleValue.y, 1.0f});
            co_return;
        }
        // The change to Home has already set scale and shadow directly; another step would
        // overwrite them with values in between.
        if (_state == State::Home) co_return;
        t += platform::Time::deltaTime();
        // The clamp stops a long frame from overshooting. With time 0.1 and frames of 0.04 s, f
        // runs 0.4, 0.8, 1, and a lift from 1 to 1.05 shows 1.02, 1.04, 1.05.
        const float f = platform::Clamp(t / time, 0.0f, 1.0f);
        SetShadowSize(startShadow + f * (targetShadowValue - startShadow));
        node().SetLocalScale({startScale.x + f * (targetScaleValue.x - startScale.x),
                              startScale.y + f * (targetScaleValue.y - startScale.y), 1.0f});
        co_await platform::NextFrame();
    }
}

bool JigsawPuzzlePart::isShadowScaleUpdating() const {
    return IsSequenceRunning(scaleAnimation_);
}

// ----- geometry -----

Vector2 JigsawPuzzlePart::GetAnchoredHomePos() const {
    return puzzleControl ? puzzleControl->GetPuzzlePartAnchoredHomePos(*this) : Vector2{};
}

Vector2 JigsawPuzzlePart::GetPuzzlePartHomePosAtSurface() const {
    return puzzleControl ? puzzleControl->GetPuzzlePartHomePosAtSurface(*this) : Vector2{};
}

Vector2 JigsawPuzzlePart::GetPuzzlePartHomePosAtMovingRoot() const {
    return puzzleControl ? puzzleControl->GetPuzzlePartHomePosAtMovingRoot(*this) : Vector2{};
}

platform::Node& JigsawPuzzlePart::Surface() const {
    return puzzleControl ? puzzleControl->RootSurface() : node().root();
}

Vector2 JigsawPuzzlePart::GetSurfacePos() const {
    // Goes through world space, so pieces under different parents, such as a dock or a group, can
    // be compared.
    return Surface().InverseTransformPoint(node().position()).xy();
}

bool JigsawPuzzlePart::IsPuzzlePartsNeighbors(const JigsawPuzzlePart& other) const {
    if (&other == this) return false;
    return rules::AreGridNeighbours({posX, posY}, {other.posX, other.posY});
}

bool JigsawPuzzlePart::IsPuzzlePartsNeighborsAndClose(const JigsawPuzzlePart& other) const {
    // The cheap grid test comes first and spares most pairs the position work; without a board
    // there is no cell size to measure against.
    if (!IsPuzzlePartsNeighbors(other) || !puzzleControl) return false;
    const Vector2 cell = puzzleControl->GetPuzzlePartSize();
    const Vector2 mine = GetSurfacePos();
    const Vector2 theirs = other.GetSurfacePos();
    return rules::LieCloseAsNeighbours({posX, posY}, {mine.x, mine.y}, {other.posX, other.posY}, {theirs.x, theirs.y},
                                       {cell.x, cell.y}, puzzleControl->Scale());
}

// ----- pointer feedback -----

void JigsawPuzzlePart::OnPointerDown() {
    color_ = puzzleControl ? puzzleControl->selectedColor : platform::Color32{195, 195, 195, 255};
}

void JigsawPuzzlePart::OnPointerUp() {
    color_ = {255, 255, 255, 255};
}

void JigsawPuzzlePart::OnBeginDrag() {
    platform::Log::Info("** OnBeginDrag()");
}

void JigsawPuzzlePart::OnDrag() {
    MarkBoardChanged();
}

void JigsawPuzzlePart::OnEndDrag() {
    const float distance = puzzleControl ? puzzleControl->GetDistanceToHome(*this) : -1.0f;
    platform::Log::Info("** OnEndDrag, distance:" + PlainNumber(distance));
}

bool JigsawPuzzlePart::CanDragMe(Vector2 p) const {
    platform::Log::Info("CanDragMe: (" + PlainNumber(p.x) + ", " + PlainNumber(p.y) + ")");
    return coverage_.IsSolidAt(p);
}

void JigsawPuzzlePart::OnSurfaceResized() {
    if (_state != State::Dragging) return;
    const float half = Surface().rect().width * 0.5f;
    const Vector2 p = node().anchoredPosition();
    // On a surface 800 wide the limit is 400: a piece at x 450 or -450 moves to -400 and keeps its
    // y, while one at 400 stays.
    if (std::fabs(p.x) > half) node().SetAnchoredPosition({-half, p.y});
}

// ----- lifecycle -----

void JigsawPuzzlePart::Start() {
    if (auto* resize = Surface().GetComponent<ResizeEvent>())
        resizeSubscription_ = resize->onResize.Subscribe([this] { OnSurfaceResized(); });
    // A piece begins its first frame outside any group, whatever the reference held before.
    puzzleGroup.Reset();
    FindShadow();
    ApplyPuzzleInfo(); // a no-op when the board's bake still matches
    UpdateShadowScale();
}

} // namespace pellamo
