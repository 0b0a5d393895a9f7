// The board brings a saved game back: LoadPuzzle reads the progress record and the save file,
// the restore sequence rebuilds the grid, puts pieces home, loose and into groups as the file
// says, and sends every other piece to a dock. The file is trusted for nothing: an entry outside
// the grid, a position that is not a finite point on the board, or a piece named a second time
// is logged and skipped, and every piece not placed by a valid entry goes to a dock, so no piece
// is lost or doubled.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzleImage.h"
#include "catalogue/AppSettings.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "catalogue/PuzzleSizes.h"
#include "board/SavedDockOrder.h"
#include "handling/JigsawDockManager.h"
#include "handling/JigsawPuzzleGroup.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/io/FileIO.h"

namespace pellamo {
namespace {

using platform::Ref;
using platform::Vector2;
using State = JigsawPuzzlePart::State;
using PuzzleData = PuzzleSaver::PuzzleData;

std::string PointText(Vector2 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buffer;
}

bool IsFinite(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Reads the save file of an n x n board. One that exists but is no save document, or that names
// no piece of the grid, is moved aside as ".bad": a new game would otherwise delete it with its
// first save, and what the player made is never thrown away unseen.
std::optional<PuzzleSaver> ReadSaveFile(const std::string& path, int n) {
    if (path.empty() || !platform::FileIO::Exists(path)) {
        platform::Log::Warning("PuzzleControl.LoadPuzzle: no save file " + path);
        return std::nullopt;
    }
    auto saver = PuzzleSaver::LoadFromJsonFile(path);
    if (saver && saver->PlacesAnyPiece(n)) return saver;
    if (!platform::FileIO::ReadAll(path)) return std::nullopt; // unreadable: leave it where it is
    platform::Log::Error("PuzzleControl.LoadPuzzle: bad save file kept as .bad: " + path);
    platform::FileIO::KeepBadCopy(path);
    return std::nullopt;
}

// The sizes whose save files may hold this puzzle's board: the record's size, then the size the
// player chose. The save file is the truth about the board, so a record that is missing, damaged
// or of another size never hides a board that can be restored.
std::vector<int> RestoreSizes(const std::optional<PuzzleProgressData>& record) {
    std::vector<int> sizes;
    if (record) {
        if (PuzzleSizes::IsOffered(record->ColumnCount)) sizes.push_back(record->ColumnCount);
        else
            platform::Log::Warning("PuzzleControl.LoadPuzzle: pieces per side not offered: " +
                                   std::to_string(record->ColumnCount));
    }
    const int chosen = AppSettings::PuzzlePiecesPerSide();
    if (PuzzleSizes::IsOffered(chosen) && std::find(sizes.begin(), sizes.end(), chosen) == sizes.end())
        sizes.push_back(chosen);
    return sizes;
}

std::string CurrentPuzzleId() {
    const auto info = PuzzleLevels::currentPuzzleInfo();
    return info ? info->id : std::string();
}

} // namespace

std::string JigsawPuzzleControl::GetCurrentPuzzleNamePath(const std::string& filename) const {
    std::string id = filename;
    if (id.empty())
        if (const auto info = PuzzleLevels::currentPuzzleInfo()) id = info->id;
    const int n = AppSettings::PuzzlePiecesPerSide();
    return PuzzleProgressSaver::GetPuzzleSaveFileNamePath(id, n, n);
}

bool JigsawPuzzleControl::LoadPuzzle(const std::string& filename) {
    const std::string id = filename.empty() ? CurrentPuzzleId() : filename;
    const auto record = PuzzleProgressSaver::GetPuzzleProgressData(id);
    if (record) PuzzlePlayTimeSecsNew = static_cast<double>(record->PuzzleTimeSecs);
    else platform::Log::Info("PuzzleControl.LoadPuzzle(" + filename + "): no progress record");
    for (const int n : RestoreSizes(record))
        if (RestorePuzzleOfSize(id, n)) return true;
    return false;
}

bool JigsawPuzzleControl::RestorePuzzleOfSize(const std::string& id, int n) {
    RestoreSource source{id, PuzzleProgressSaver::GetPuzzleSaveFileNamePath(id, n, n), n};
    auto saver = ReadSaveFile(source.path, n);
    if (!saver) return false;
    AppSettings::SetPuzzlePiecesPerSide(n);
    StopFlowSequences();
    restore_ = StartSequence(RestoreSequence(std::move(*saver), std::move(source)));
    return true;
}

platform::Sequence JigsawPuzzleControl::RestoreSequence(PuzzleSaver saver, RestoreSource source) {
    const int n = source.n;
    _isDropDownCompleted = false;
    UsePictureForSide(n);
    if (jigsawPuzzleImage) jigsawPuzzleImage->ShowImage(false, 0.0f);
    const double started = platform::Time::realtimeSinceStartup();
    co_await platform::NextFrame();

    ClearPuzzleParts();
    SetPlayStyle(saver.cut, saver.rotatePieces);
    AllocateGrid(n, n);
    if (dockManager) dockManager->InitDockControls(GetPuzzlePartSize());
    std::vector<Ref<JigsawPuzzlePart>> parts = CreateRestoredParts(saver, n);
    ApplySavedTurns(saver, n);
    for (const PuzzleData& entry : saver.puzzlePartsAtHome) RestoreHomePart(entry);
    std::vector<std::pair<Ref<JigsawPuzzleGroup>, std::vector<Ref<JigsawPuzzlePart>>>> groups;
    restoreClaims_.assign(static_cast<std::size_t>(n * n), false);
    for (const PuzzleData& entry : saver.puzzlePartsMoving) {
        if (entry.kind == static_cast<int>(PuzzleSaver::Kind::puzzlePart)) {
            RestoreLoosePart(entry);
        } else if (entry.kind == static_cast<int>(PuzzleSaver::Kind::pozzleGroup)) {
            std::vector<Ref<JigsawPuzzlePart>> members = ValidGroupMembers(entry);
            Ref<JigsawPuzzleGroup> group = CreateRestoredGroup(entry, members);
            if (!group) continue;
            for (const Ref<JigsawPuzzlePart>& member : members) ClaimForRestoredGroup(*member);
            groups.emplace_back(group, std::move(members));
        } else {
            platform::Log::Error("UNKNOWN PuzzleData: " + std::to_string(entry.kind));
        }
    }
    // The new pieces' first frame clears their group reference; the groups take them after it,
    // all in the same frame.
    if (!groups.empty()) co_await platform::NextFrame();
    for (auto& [group, members] : groups)
        if (group) FillRestoredGroup(*group, members);
    restoreClaims_.clear();
    platform::Random::Shuffle(parts);
    SavedDockOrder::Apply(parts, saver.dockOrder);
    DockUnplacedParts(parts, false);
    co_await platform::NextFrame();
    for (Ref<JigsawPuzzlePart>& part : parts)
        if (part && part->state() == State::none && part->dock)
            if (PuzzlePartDragHandler* handler = part->ppDragHandler()) handler->GoToDock(0.0f, true);

    SetIsDropDownCompleted(true);
    const int progress = GetPuzzleProgress();
    if (progress >= 100) _isPuzzleEnabled = false;
    SettleRestoredRecord(source, progress);
    char text[96];
    std::snprintf(text, sizeof text, "PuzzleControl: Puzzle Loaded, time: %.1f ms.",
                  (platform::Time::realtimeSinceStartup() - started) * 1000.0);
    platform::Log::Info(text);
    onPuzzleLoaded.Invoke();
    // A puzzle picked up again can be started over, just like one that has just dropped down.
    if (_isPuzzleEnabled) ShowSmallReloadButton(true);
    else ShowFinishedPuzzle();
}

// A restore that placed nothing leaves a fresh board, whose first save would delete the file:
// keep the file aside instead. One that placed pieces brings the progress record in line with
// the board, so a lost or damaged record is rebuilt from the save file.
void JigsawPuzzleControl::SettleRestoredRecord(const RestoreSource& source, int progress) {
    if (progress == 0) {
        platform::Log::Error("PuzzleControl: save file placed no piece, kept as .bad: " + source.path);
        platform::FileIO::KeepBadCopy(source.path);
        return;
    }
    const auto record = PuzzleProgressSaver::GetPuzzleProgressData(source.id);
    if (record && record->ColumnCount == source.n && record->RowCount == source.n && record->Progress == progress)
        return;
    platform::Log::Warning("PuzzleControl: progress record rebuilt from the save file: " + source.id);
    RecordProgress(source.id, source.n, progress, platform::RoundToEven(PuzzlePlayTimeSecsNew));
}

std::vector<Ref<JigsawPuzzlePart>> JigsawPuzzleControl::CreateRestoredParts(const PuzzleSaver& saver, int n) {
    const bool keepShapes = saver.HasUsableLocks(n);
    if (!keepShapes)
        platform::Log::Warning("PuzzleControl: stored locks do not fit a " + std::to_string(n) + "x" +
                               std::to_string(n) + " grid, new shapes");
    const Vector2 below{0.0f, -RootSurface().rect().height / 2.0f - GetPuzzlePartSize().y};
    std::vector<Ref<JigsawPuzzlePart>> parts;
    parts.reserve(static_cast<std::size_t>(n * n));
    deferPieceBakes = true;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            JigsawPuzzlePart& part =
                keepShapes ? MakePuzzlePart(x, y, saver.puzzlePartLocksList[static_cast<std::size_t>(y * n + x)])
                           : MakePuzzlePart(x, y);
            SetPuzzlePart(x, y, part);
            part.node().SetAnchoredPosition(below);
            part.SetState(State::none);
            parts.emplace_back(&part);
        }
    }
    BakeGridPieces();
    return parts;
}

// The piece an entry names, when the cell lies on the grid and no earlier entry placed it.
JigsawPuzzlePart* JigsawPuzzleControl::UnclaimedPartAt(const PuzzleData& entry) const {
    JigsawPuzzlePart* part = puzzleParts(entry.location.x, entry.location.y);
    if (!part) {
        platform::Log::Error("PuzzleControl: saved piece outside the grid: " + std::to_string(entry.location.x) + ":" +
                             std::to_string(entry.location.y));
        return nullptr;
    }
    if (part->state() != State::none || IsClaimedForRestoredGroup(*part)) {
        platform::Log::Error("PuzzleControl: saved piece listed twice: " + part->PuzzlePartName());
        return nullptr;
    }
    return part;
}

// A piece a restored group will take once its first frame has run.
void JigsawPuzzleControl::ClaimForRestoredGroup(const JigsawPuzzlePart& part) {
    const auto index = static_cast<std::size_t>(part.posX + part.posY * columnCount_);
    if (index < restoreClaims_.size()) restoreClaims_[index] = true;
}

bool JigsawPuzzleControl::IsClaimedForRestoredGroup(const JigsawPuzzlePart& part) const {
    const auto index = static_cast<std::size_t>(part.posX + part.posY * columnCount_);
    return index < restoreClaims_.size() && restoreClaims_[index];
}

void JigsawPuzzleControl::RestoreHomePart(const PuzzleData& entry) {
    JigsawPuzzlePart* part = UnclaimedPartAt(entry);
    if (!part) return;
    part->node().SetAnchoredPosition(GetPuzzlePartAnchoredHomePos(*part));
    part->SetState(State::Home);
}

void JigsawPuzzleControl::RestoreLoosePart(const PuzzleData& entry) {
    JigsawPuzzlePart* part = UnclaimedPartAt(entry);
    if (!part) return;
    if (!IsFinite(entry.position) || !IsInsidePuzzleControl(entry.position)) {
        platform::Log::Error("Not Inside: " + PointText(entry.position));
        return;
    }
    part->node().SetAsLastSibling();
    part->node().SetAnchoredPosition(entry.position);
    part->SetState(State::Dragging);
    part->FinishShadowScale();
}

// The pieces a group entry may take: on the grid, not placed yet, each once.
std::vector<Ref<JigsawPuzzlePart>> JigsawPuzzleControl::ValidGroupMembers(const PuzzleData& entry) const {
    std::vector<Ref<JigsawPuzzlePart>> members;
    for (const PuzzleData& child : entry.childPuzzleParts) {
        JigsawPuzzlePart* part = UnclaimedPartAt(child);
        if (!part) continue;
        if (std::find(members.begin(), members.end(), part) != members.end()) {
            platform::Log::Error("PuzzleControl: saved piece listed twice: " + part->PuzzlePartName());
            continue;
        }
        members.emplace_back(part);
    }
    return members;
}

// A group comes back only with pieces and only where one of them lies on the board; otherwise
// its pieces go to the docks.
JigsawPuzzleGroup* JigsawPuzzleControl::CreateRestoredGroup(const PuzzleData& entry,
                                                            const std::vector<Ref<JigsawPuzzlePart>>& members) {
    if (members.empty()) {
        platform::Log::Error("PuzzleControl: saved group without pieces skipped: " + entry.name);
        return nullptr;
    }
    bool onBoard = false;
    const Vector2 firstHome = GetPuzzlePartAnchoredHomePos(*members.front());
    for (const auto& member : members)
        onBoard = onBoard || IsInsidePuzzleControl(entry.position + GetPuzzlePartAnchoredHomePos(*member) - firstHome);
    if (!IsFinite(entry.position) || !onBoard) {
        platform::Log::Error("Not Inside: " + PointText(entry.position));
        return nullptr;
    }
    const std::string name = entry.name.empty() ? "Group-" + members.front()->PuzzlePartName() : entry.name;
    platform::Node& parent = puzzleRootObj ? *puzzleRootObj : node();
    return &JigsawPuzzleGroup::CreatePuzzleGroup(name, *this, parent, entry.position);
}

void JigsawPuzzleControl::FillRestoredGroup(JigsawPuzzleGroup& group,
                                            const std::vector<Ref<JigsawPuzzlePart>>& members) {
    for (const Ref<JigsawPuzzlePart>& member : members) {
        // Checked again: nothing may have placed the piece during the frame's wait.
        if (!member || member->state() != State::none) continue;
        member->node().SetParent(&group.node(), true);
        member->SetState(State::Grouped);
        member->FinishShadowScale();
        member->node().SetAnchoredPosition(group.AddPuzzlePartToGroup(*member));
        group.CreateShadow(*member);
    }
    group.SetTurn(group.turn()); // the main piece's saved turn is the group's
}

void JigsawPuzzleControl::DockUnplacedParts(std::vector<Ref<JigsawPuzzlePart>>& parts, bool shuffle) {
    if (shuffle) platform::Random::Shuffle(parts);
    if (!dockManager) return;
    for (Ref<JigsawPuzzlePart>& part : parts)
        if (part && part->state() == State::none) dockManager->CreateDock(*part);
}

} // namespace pellamo
