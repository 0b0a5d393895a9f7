// JigsawPuzzleGroup: joining. A dropped piece next to a loose neighbour makes a group; a dropped
// group pulls in loose neighbours and merges with neighbouring groups.
//
// One drop may find several groups to merge with (two pieces of one group, or pieces of two
// groups next to the same piece). They are combined into one merge: with the drag-to-fixed order
// the first group found stays and every other group involved (the dropped one included) moves
// onto its frame; with the other order the dropped group stays and the others move onto it. Each
// group merged away hands its pieces over once and is destroyed once.

#include <algorithm>
#include <string>

#include "access/AccessibilitySettings.h"
#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "handling/JigsawPuzzleGroup.h"
#include "handling/PuzzlePartDock.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "shell/MySounds.h"

namespace pellamo {

using platform::Ref;
using platform::Vector2;
using platform::Vector3;
using PartState = JigsawPuzzlePart::State;

namespace {

std::string FloatText(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

} // namespace

// A group can be merged away only when nothing else is under way on it.
bool JigsawPuzzleGroup::CanBeMergedAway() const {
    return !IsBusy() && !isMoving && !IsDraggedNow();
}

// A group can take another's pieces unless it is itself leaving (merged away or going home).
bool JigsawPuzzleGroup::CanTakeMerge() const {
    return !mergingAway_ && !goingHome_ && !destroyRequested();
}

bool JigsawPuzzleGroup::GroupPuzzleParts(JigsawPuzzlePart& fixed, JigsawPuzzlePart& dragged) {
    platform::Log::Info("GroupPuzzleParts(" + fixed.PuzzlePartName() + ", " + dragged.PuzzlePartName() + ")");
    JigsawPuzzleControl* board = fixed.puzzleControl.Get();
    PuzzlePartDragHandler* flight = dragged.ppDragHandler();
    if (!board || !flight || &fixed == &dragged) return false;
    JigsawPuzzleGroup* group = fixed.puzzleGroup.Get();
    if (group && (!group->CanTakeMerge() || group->IsDraggedNow())) return false;
    if (!group) {
        platform::Node* parent = fixed.node().parent();
        if (!parent) return false;
        group = &CreatePuzzleGroup("Group-" + fixed.PuzzlePartName(), *board, *parent, fixed.node().anchoredPosition());
        group->AddPuzzlePartToGroup(fixed);
        fixed.SetState(PartState::Grouped);
        group->CreateShadow(fixed);
        if (PuzzlePartDock* dock = fixed.dock.Get()) dock->RemoveDock();
        fixed.node().SetParent(&group->node(), true);
        group->SetTurn(fixed.turn()); // the group's node carries its pieces' turn
    }
    FlyInto(*group, dragged);
    return true;
}

void JigsawPuzzleGroup::FlyInto(JigsawPuzzleGroup& group, JigsawPuzzlePart& piece) {
    PuzzlePartDragHandler* flight = piece.ppDragHandler();
    if (!flight) return;
    // Set at once, so the group knows a piece is on its way and stays put until it has arrived.
    piece.puzzleGroup = &group;
    flight->GoToPuzzleGroup(group, kPullInDuration);
}

bool JigsawPuzzleGroup::GroupPuzzlePartsOrGroupsIfNearBy() {
    platform::Log::Info("GroupPuzzlePartsOrGroupsIfNearBy()");
    if (!collected_) return false;
    const std::vector<Ref<JigsawPuzzlePart>> members = puzzlePartList;
    for (const Ref<JigsawPuzzlePart>& ref : members) {
        JigsawPuzzlePart* p = ref.Get();
        if (!p) continue;
        std::vector<Ref<JigsawPuzzlePart>> loose;
        std::vector<JoinSlave> found;
        CollectJoinCandidates(*p, loose, found);
        if (loose.empty() && found.empty()) continue;
        JigsawPuzzleGroup* into = found.empty() ? this : &StartJoin(*p, found);
        // Loose neighbours fly into the group that stays, so no piece is left flying towards a
        // group that is merged away.
        for (const Ref<JigsawPuzzlePart>& c : loose) {
            platform::Log::Info("GroupPuzzleParts(" + p->PuzzlePartName() + ", " + c->PuzzlePartName() + ")");
            FlyInto(*into, *c);
        }
        return true;
    }
    return false;
}

// The scan of the collected pieces for one member p, in collected order: loose neighbours to pull
// in, and one entry per neighbouring group that may merge.
void JigsawPuzzleGroup::CollectJoinCandidates(JigsawPuzzlePart& p, std::vector<Ref<JigsawPuzzlePart>>& loose,
                                              std::vector<JoinSlave>& found) const {
    const bool fixedStays = !puzzleControl || puzzleControl->GroupJoinOrderDragToFixed;
    for (const Ref<JigsawPuzzlePart>& cref : puzzlePartsAll) {
        JigsawPuzzlePart* c = cref.Get();
        if (!c || c == &p || c->state() == PartState::Home || c->puzzleGroup == this) continue;
        if (!c->IsPuzzlePartsNeighborsAndClose(p)) continue;
        JigsawPuzzleGroup* other = c->puzzleGroup.Get();
        if (!other) {
            if (c->ppDragHandler() && std::none_of(loose.begin(), loose.end(), [c](const auto& r) { return r == c; }))
                loose.emplace_back(c);
            continue;
        }
        if (std::any_of(found.begin(), found.end(), [other](const JoinSlave& j) { return j.group == other; }))
            continue; // one merge per group, however many of its pieces touch
        // The group that stays must be able to take pieces; every group that moves must be free.
        const bool stays = fixedStays && found.empty();
        if (stays ? !other->CanTakeMerge() : !other->CanBeMergedAway()) continue;
        found.push_back({other, c});
    }
}

JigsawPuzzleGroup& JigsawPuzzleGroup::StartJoin(JigsawPuzzlePart& p, std::vector<JoinSlave>& found) {
    const bool fixedStays = !puzzleControl || puzzleControl->GroupJoinOrderDragToFixed;
    JigsawPuzzleGroup& master = fixedStays ? *found.front().group : *this;
    JigsawPuzzlePart& masterPiece = fixedStays ? *found.front().piece : p;
    std::vector<Ref<JigsawPuzzleGroup>> slaves;
    auto addSlave = [&](JigsawPuzzleGroup& g, JigsawPuzzlePart& piece) {
        platform::Log::Info("doJoinThisPuzzleGroup(" + masterPiece.PuzzlePartName() + ", " + piece.PuzzlePartName() +
                            ", " + FloatText(kJoinDuration) + ")");
        g.mergingAway_ = true;
        slaves.emplace_back(&g);
    };
    if (fixedStays) addSlave(*this, p);
    for (std::size_t i = fixedStays ? 1 : 0; i < found.size(); ++i) addSlave(*found[i].group, *found[i].piece);
    ++master.mergesIncoming_;
    StartSequence(doJoinThisPuzzleGroup(&master, std::move(slaves), kJoinDuration));
    return master;
}

// Run by the dropped group: every slave moves linearly onto the master's frame (the position at
// which both use one frame), then hands its pieces over and is destroyed.
platform::Sequence JigsawPuzzleGroup::doJoinThisPuzzleGroup(Ref<JigsawPuzzleGroup> master,
                                                            std::vector<Ref<JigsawPuzzleGroup>> slaves,
                                                            float duration) {
    duration = platform::Clamp(AccessibilitySettings::Flight(duration), 0.01f, 999.0f);
    MySounds::PlayClip("", PuzzlePartDragHandler::kGoHomeSoundId, 1.0f);
    std::vector<Vector2> starts, targets;
    for (const Ref<JigsawPuzzleGroup>& s : slaves) {
        starts.push_back(s->node().anchoredPosition());
        targets.push_back(master->node().anchoredPosition() +
                          master->Turned(s->puzzlePartShift.xy() - master->puzzlePartShift.xy()));
    }
    if (duration > 0.01f) {
        state = State::Moving;
        isMoving = true;
        for (float progress = 0.0f; progress < 1.0f;) {
            progress += platform::Clamp(platform::Time::deltaTime() / duration, 0.0f, 1.0f);
            for (std::size_t i = 0; i < slaves.size(); ++i)
                if (slaves[i])
                    slaves[i]->node().SetAnchoredPosition(
                        Vector2::Lerp(starts[i], targets[i], std::min(progress, 1.0f)));
            co_await platform::NextFrame();
        }
    }
    state = State::none;
    for (std::size_t i = 0; i < slaves.size(); ++i)
        if (slaves[i]) slaves[i]->node().SetAnchoredPosition(targets[i]);
    isMoving = false;
    co_await platform::NextFrame();
    if (!master) co_return; // the board was cleared meanwhile; the pieces went with it
    for (const Ref<JigsawPuzzleGroup>& s : slaves)
        if (s) master->HandOver(*s);
    co_await platform::NextFrame();
    if (master) --master->mergesIncoming_;
    for (const Ref<JigsawPuzzleGroup>& s : slaves)
        if (s) platform::Node::Destroy(&s->node());
}

// Every piece of `slave` moves under this group, takes its place in this frame exactly and gets
// its shadow copy here.
void JigsawPuzzleGroup::HandOver(JigsawPuzzleGroup& slave) {
    const std::vector<Ref<JigsawPuzzlePart>> pieces = slave.puzzlePartList;
    for (const Ref<JigsawPuzzlePart>& ref : pieces) {
        JigsawPuzzlePart* piece = ref.Get();
        if (!piece) continue;
        slave.TakeShadowBack(*piece);
        piece->node().SetParent(&node(), true);
        const Vector2 place = AddPuzzlePartToGroup(*piece);
        piece->node().SetAnchoredPosition3D({place.x, place.y, 0.0f});
        CreateShadow(*piece);
    }
    slave.puzzlePartList.clear();
}

} // namespace pellamo
