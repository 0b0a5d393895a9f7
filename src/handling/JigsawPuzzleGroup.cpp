// JigsawPuzzleGroup: creation, members, shadow copies, pointer events and the group drag.

#include "handling/JigsawPuzzleGroup.h"

#include <algorithm>

#include "handling/PieceDragEvents.h"
#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "board/MyPuzzleShadow.h"
#include "board/PuzzlePieceImage.h"
#include "handling/BoardSurface.h"
#include "handling/PuzzleGroupTemplate.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessState.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"

namespace pellamo {

using platform::Vector2;
using platform::Vector3;
using PartState = JigsawPuzzlePart::State;

namespace {

platform::Ref<platform::Node>& DraggedRef() {
    static platform::Ref<platform::Node> dragged;
    static bool registered = false;
    if (!registered) {
        registered = true;
        platform::RegisterProcessStateReset([] { DraggedRef().Reset(); });
    }
    return dragged;
}

platform::Node& BareShadowCopy(platform::Node& layer) {
    return layer.AddChild("Shadow");
}

// The copy shows the member's own image, tinted black.
void PaintShadowCopy(platform::Node& copy, JigsawPuzzlePart& piece, platform::Node& image) {
    const platform::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    if (auto* raw = copy.GetComponent<platform::RawImage>()) {
        if (const auto* source = image.GetComponent<platform::RawImage>()) {
            raw->texture = source->texture;
            raw->uvRect = source->uvRect;
        }
        raw->color = black;
    }
    if (auto* drawn = copy.GetComponent<PuzzlePieceImage>()) {
        drawn->puzzlePart = &piece;
        if (const auto* source = image.GetComponent<PuzzlePieceImage>()) {
            drawn->textures = source->textures;
            drawn->boardLayer = source->boardLayer;
        }
        drawn->color = black;
    }
}

} // namespace

platform::Node* JigsawPuzzleGroup::itemBeingDragged() {
    return DraggedRef().Get();
}

// ----- creation and members -----

JigsawPuzzleGroup& JigsawPuzzleGroup::CreatePuzzleGroup(const std::string& name, JigsawPuzzleControl& board,
                                                        platform::Node& parent, Vector2 pos) {
    static const JigsawPuzzleControl::GroupTemplate fallback = PuzzleGroupTemplate();
    JigsawPuzzleGroup& group = board.puzzleGroupTemplate ? board.puzzleGroupTemplate(parent) : fallback(parent);
    platform::Node& n = group.node();
    n.SetName(name);
    group.puzzleControl = &board;
    if (n.parent() != &parent) n.SetParent(&parent, false);
    n.SetLocalScale({1.0f, 1.0f, 1.0f});
    n.SetAnchoredPosition3D({pos.x, pos.y, 0.0f});
    return group;
}

Vector2 JigsawPuzzleGroup::AddPuzzlePartToGroup(JigsawPuzzlePart& piece) {
    const Vector2 h = piece.GetAnchoredHomePos();
    if (PuzzlePartCount() == 0) puzzlePartShift = Vector3{h.x, h.y, 0.0f};
    // A piece lives in one group only: whatever other group still lists it lets it go.
    if (JigsawPuzzleGroup* previous = piece.puzzleGroup.Get(); previous && previous != this)
        previous->RemovePuzzlePart(piece);
    piece.puzzleGroup = this;
    const bool listed = std::any_of(puzzlePartList.begin(), puzzlePartList.end(),
                                    [&piece](const auto& ref) { return ref.Get() == &piece; });
    if (listed) platform::Log::Error("AddPuzzlePartToList: pp == puzzlePart " + piece.PuzzlePartName());
    else puzzlePartList.emplace_back(&piece);
    return GetTargetPuzzlePartPoint(piece);
}

Vector2 JigsawPuzzleGroup::GetTargetPuzzlePartPoint(const JigsawPuzzlePart& piece) const {
    return piece.GetAnchoredHomePos() - puzzlePartShift.xy();
}

// A piece taken away outside a merge (a second group claimed it). An emptied group has nothing
// left to stand for and goes, unless a flow of its own is still running on it.
void JigsawPuzzleGroup::RemovePuzzlePart(JigsawPuzzlePart& piece) {
    TakeShadowBack(piece);
    std::erase_if(puzzlePartList, [&piece](const auto& ref) { return !ref || ref.Get() == &piece; });
    if (piece.puzzleGroup == this) piece.puzzleGroup.Reset();
    if (puzzlePartList.empty() && !IsBusy() && !isMoving && !IsDraggedNow()) platform::Node::Destroy(&node());
}

JigsawPuzzlePart* JigsawPuzzleGroup::MainPuzzlePart() const {
    for (const auto& ref : puzzlePartList)
        if (JigsawPuzzlePart* part = ref.Get()) return part;
    return nullptr;
}

int JigsawPuzzleGroup::PuzzlePartCount() const {
    return static_cast<int>(std::count_if(puzzlePartList.begin(), puzzlePartList.end(),
                                          [](const auto& ref) { return static_cast<bool>(ref); }));
}

bool JigsawPuzzleGroup::IsBusy() const {
    return mergingAway_ || goingHome_ || mergesIncoming_ > 0 || HasIncomingPieces() || destroyRequested();
}

// A piece whose group reference points here but that has not settled in the group yet: it is
// still flying in.
bool JigsawPuzzleGroup::HasIncomingPieces() const {
    const JigsawPuzzleControl* board = Board();
    if (!board) return false;
    for (const JigsawPuzzlePart* part : board->AllPuzzleParts())
        if (part->puzzleGroup == this && part->state() != PartState::Grouped) return true;
    return false;
}

// ----- shadow copies -----

platform::Node* JigsawPuzzleGroup::ShadowCopyOf(const JigsawPuzzlePart& piece) const {
    if (!shadows) return nullptr;
    const std::string name = piece.PuzzlePartName() + "_Shadow";
    for (const auto& child : shadows->children())
        if (!child->destroyRequested() && child->name() == name) return child.get();
    return nullptr;
}

void JigsawPuzzleGroup::CreateShadow(JigsawPuzzlePart& piece) {
    if (!shadows || !piece.puzzlePartImage) return;
    TakeShadowBack(piece); // never two copies for one piece
    platform::Node& image = *piece.puzzlePartImage;
    platform::Node& copy = shadowCopyTemplate ? shadowCopyTemplate(*shadows) : BareShadowCopy(*shadows);
    copy.SetName(piece.PuzzlePartName() + "_Shadow");
    copy.SetAnchorMin({0.5f, 0.5f});
    copy.SetAnchorMax({0.5f, 0.5f});
    copy.SetPivot(image.pivot());
    copy.SetSizeDelta(image.rect().size());
    copy.SetLocalScale(image.localScale());
    copy.SetLocalRotation(image.localRotation());
    copy.SetPosition(image.position());
    PaintShadowCopy(copy, piece, image);
    if (auto* shadow = piece.FindShadow()) shadow->SetGroupShadowObj(&copy);
}

// The piece drives its own shadow again and its copy here goes.
void JigsawPuzzleGroup::TakeShadowBack(JigsawPuzzlePart& piece) {
    if (auto* shadow = piece.FindShadow(); shadow && shadow->IsGroupShadow()) shadow->DeleteGroupShadowObj();
    if (platform::Node* copy = ShadowCopyOf(piece)) platform::Node::Destroy(copy);
}

// ----- set-up -----

void JigsawPuzzleGroup::Start() {
    EnsureInit();
}

void JigsawPuzzleGroup::EnsureInit() {
    if (initialised_) return;
    initialised_ = true;
    platform::CanvasGroup* group = GetComponent<platform::CanvasGroup>();
    canvasGroup_ = group ? group : &node().AddComponent<platform::CanvasGroup>();
}

JigsawPuzzleControl* JigsawPuzzleGroup::Board() const {
    return puzzleControl ? puzzleControl.Get() : JigsawPuzzleControl::Instance();
}

platform::Node* JigsawPuzzleGroup::RootSurface() const {
    if (!node().root().scene()) return nullptr;
    return &BoardSurface(Board(), node());
}

void JigsawPuzzleGroup::SetBlocksRaycasts(bool blocks) {
    EnsureInit();
    if (canvasGroup_) canvasGroup_->blocksRaycasts = blocks;
}

void JigsawPuzzleGroup::ReparentInto(platform::Node* parent) {
    if (parent && node().parent() != parent) node().SetParent(parent, true);
}

bool JigsawPuzzleGroup::IsDraggedNow() const {
    return DraggedRef().Get() == &node();
}

// ----- pointer events -----

void JigsawPuzzleGroup::OnPointerDown(platform::PointerEventData&, JigsawPuzzlePart& piece) {
    platform::Log::Info("JigsawPuzzleGroup.OnPointerDown " + node().name() + " " + piece.PuzzlePartName());
    node().SetAsLastSibling();
    dragPuzzlePart = &piece;
    const JigsawPuzzleControl* board = Board();
    const platform::Color32 tint = board ? board->selectedColor : platform::Color32{195, 195, 195, 255};
    for (auto& ref : puzzlePartList)
        if (ref) ref->SetColor(tint);
}

void JigsawPuzzleGroup::OnPointerUp(platform::PointerEventData&) {
    for (auto& ref : puzzlePartList)
        if (ref) ref->SetColor({255, 255, 255, 255});
}

void JigsawPuzzleGroup::OnBeginDrag(platform::PointerEventData& e) {
    if (!RootSurface()) {
        platform::Log::Error("* OnBeginDrag: canvas == null");
        return;
    }
    // One group drag at a time, and never while the group is still joining or moving.
    if (DraggedRef() || IsBusy() || isMoving) {
        platform::Log::Warning("* OnBeginDrag: group busy, " + node().name());
        return;
    }
    JigsawPuzzleControl* board = Board();
    if (board) ReparentInto(board->movingRoot.Get());
    const Vector3 pivot = node().position();
    // From the press, not from where the drag began a threshold later: the piece keeps the
    // place the finger took.
    moveOffset3 = Vector3{e.pressPosition.x, e.pressPosition.y, pivot.z} - pivot;
    DraggedRef() = &node();
    SetBlocksRaycasts(false);
    PlaceUnderFinger(e);
    puzzlePartsAll.clear();
    if (board && board->puzzleRootObj)
        for (JigsawPuzzlePart* part : board->puzzleRootObj->GetComponentsInChildren<JigsawPuzzlePart>())
            puzzlePartsAll.emplace_back(part);
    collected_ = true;
    if (dragPuzzlePart) PieceDragEvents::Began.Invoke(*dragPuzzlePart);
}

// The finger's point on the surface's plane minus the grab offset, turned like the surface; the
// group keeps its grab point under the finger.
void JigsawPuzzleGroup::PlaceUnderFinger(const platform::PointerEventData& e) {
    platform::Node* surface = RootSurface();
    if (!surface) return;
    node().SetPosition(Vector3{e.position.x, e.position.y, surface->position().z} - moveOffset3);
    node().SetRotation(surface->rotation());
}

void JigsawPuzzleGroup::OnDrag(platform::PointerEventData& e) {
    if (!IsDraggedNow()) return;
    PlaceUnderFinger(e);
    state = State::Dragging;
    if (JigsawPuzzleControl* board = Board()) board->MarkPuzzleChanged();
    if (dragPuzzlePart) PieceDragEvents::Moved.Invoke(*dragPuzzlePart);
}

void JigsawPuzzleGroup::OnEndDrag(platform::PointerEventData&) {
    EndDrag();
}

void JigsawPuzzleGroup::OnApplicationFocus(bool focused) {
    if (focused && state == State::Dragging) EndDrag();
}

void JigsawPuzzleGroup::EndDrag() {
    platform::Log::Info("EndDrag() " + node().name());
    if (!IsDraggedNow()) return;
    if (dragPuzzlePart) PieceDragEvents::Released.Invoke(*dragPuzzlePart);
    DraggedRef().Reset();
    SetBlocksRaycasts(true);
    // Back under the puzzle root first (world position kept), so every move below starts and
    // ends in the space the group then lives in.
    JigsawPuzzleControl* board = Board();
    platform::Node* root = board ? board->puzzleRootObj.Get() : nullptr;
    ReparentInto(root);
    if (CanGroupGoHome()) {
        GoToHome(kGoHomeDuration);
    } else if (GroupPuzzlePartsOrGroupsIfNearBy()) {
        // the join moves the pieces
    } else if (!IsInsideViewport()) {
        GoToTargetPoint(kSlideDuration, FindNearestPointOnScrollViewRelativeToDragPuzzlePart());
    }
    puzzlePartsAll.clear();
    collected_ = false;
    ReparentInto(root);
}

} // namespace pellamo
