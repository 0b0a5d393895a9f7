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
#include "handling/JigsawDockManager.h"
#include "handling/JigsawPuzzleGroup.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/core/Log.h"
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

bool IsFinite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Reads the save file; one that exists but is no save document is moved aside as ".bad" so a new
// game never overwrites what the player made.
std::optional<PuzzleSaver> ReadSaveFile(const std::string& path) {
    if (path.empty() || !platform::FileIO::Exists(path)) {
        platform::Log::Warning("PuzzleControl.LoadPuzzle: no save file " + path);
        return std::nullopt;
    }
    auto saver = PuzzleSaver::LoadFromJsonFile(path);
    if (!saver && platform::FileIO::ReadAll(path)) {
        platform::Log::Error("PuzzleControl.LoadPuzzle: bad save file kept as .bad: " + path);
        platform::FileIO::KeepBadCopy(path);
    }
    return saver;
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
    const auto record =
        filename.empty() ? PuzzleProgressSaver::GetPuzzleProgressData() : PuzzleProgressSaver::GetPuzzleProgressData(filename);
    if (!record) {
        platform::Log::Info("PuzzleControl.LoadPuzzle(" + filename + "): no progress record");
        return false;
    }
    PuzzlePlayTimeSecsNew = static_cast<double>(record->PuzzleTimeSecs);
    const int n = filename.empty() ? record->ColumnCount : PuzzleProgressSaver::GetPuzzlePiecesPerSide(filename);
    // A size the settings cannot hold would be read back as the default and name another file.
    if (n < 4 || n > AppSettings::kMaxPiecesPerSide) {
        platform::Log::Warning("PuzzleControl.LoadPuzzle: pieces per side out of range: " + std::to_string(n));
        return false;
    }
    AppSettings::SetPuzzlePiecesPerSide(n);
    auto saver = ReadSaveFile(GetCurrentPuzzleNamePath(filename));
    if (!saver) return false;
    StopFlowSequences();
    restore_ = StartSequence(RestoreSequence(std::move(*saver), n));
    return true;
}

platform::Sequence JigsawPuzzleControl::RestoreSequence(PuzzleSaver saver, int n) {
    _isDropDownCompleted = false;
    if (jigsawPuzzleImage) jigsawPuzzleImage->ShowImage(false, 0.0f);
    const double started = platform::Time::realtimeSinceStartup();
    co_await platform::NextFrame();

    ClearPuzzleParts();
    AllocateGrid(n, n);
    if (dockManager) dockManager->InitDockControls(GetPuzzlePartSize());
    std::vector<Ref<JigsawPuzzlePart>> parts = CreateRestoredParts(saver, n);
    for (const PuzzleData& entry : saver.puzzlePartsAtHome) RestoreHomePart(entry);
    for (const PuzzleData& entry : saver.puzzlePartsMoving) {
        if (entry.kind == static_cast<int>(PuzzleSaver::Kind::puzzlePart)) {
            RestoreLoosePart(entry);
        } else if (entry.kind == static_cast<int>(PuzzleSaver::Kind::pozzleGroup)) {
            const std::vector<Ref<JigsawPuzzlePart>> members = ValidGroupMembers(entry);
            Ref<JigsawPuzzleGroup> group = CreateRestoredGroup(entry, members);
            if (!group) continue;
            // The new pieces' first frame clears their group reference; join them after it.
            co_await platform::NextFrame();
            if (group) FillRestoredGroup(*group, members);
        } else {
            platform::Log::Error("UNKNOWN PuzzleData: " + std::to_string(entry.kind));
        }
    }
    DockUnplacedParts(parts);
    co_await platform::NextFrame();
    for (Ref<JigsawPuzzlePart>& part : parts)
        if (part && part->state() == State::none && part->dock)
            if (PuzzlePartDragHandler* handler = part->ppDragHandler()) handler->GoToDock(0.0f, true);

    SetIsDropDownCompleted(true);
    if (GetPuzzleProgress() >= 100) _isPuzzleEnabled = false;
    char text[96];
    std::snprintf(text, sizeof text, "PuzzleControl: Puzzle Loaded, time: %.1f ms.",
                  (platform::Time::realtimeSinceStartup() - started) * 1000.0);
    platform::Log::Info(text);
    onPuzzleLoaded.Invoke();
    // A puzzle picked up again can be started over, just like one that has just dropped down.
    if (_isPuzzleEnabled) ShowSmallReloadButton(true);
}

std::vector<Ref<JigsawPuzzlePart>> JigsawPuzzleControl::CreateRestoredParts(const PuzzleSaver& saver, int n) {
    const bool keepShapes = saver.HasUsableLocks(n);
    if (!keepShapes)
        platform::Log::Warning("PuzzleControl: stored locks do not fit a " + std::to_string(n) + "x" + std::to_string(n) +
                               " grid, new shapes");
    const Vector2 below{0.0f, -RootSurface().rect().height / 2.0f - GetPuzzlePartSize().y};
    std::vector<Ref<JigsawPuzzlePart>> parts;
    parts.reserve(static_cast<std::size_t>(n * n));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            JigsawPuzzlePart& part = keepShapes ? MakePuzzlePart(x, y, saver.puzzlePartLocksList[static_cast<std::size_t>(y * n + x)])
                                                : MakePuzzlePart(x, y);
            SetPuzzlePart(x, y, part);
            part.node().SetAnchoredPosition(below);
            part.SetState(State::none);
            parts.emplace_back(&part);
        }
    }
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
    if (part->state() != State::none) {
        platform::Log::Error("PuzzleControl: saved piece listed twice: " + part->PuzzlePartName());
        return nullptr;
    }
    return part;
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

void JigsawPuzzleControl::FillRestoredGroup(JigsawPuzzleGroup& group, const std::vector<Ref<JigsawPuzzlePart>>& members) {
    for (const Ref<JigsawPuzzlePart>& member : members) {
        // Checked again: nothing may have placed the piece during the frame's wait.
        if (!member || member->state() != State::none) continue;
        member->node().SetParent(&group.node(), true);
        member->SetState(State::Grouped);
        member->node().SetAnchoredPosition(group.AddPuzzlePartToGroup(*member));
        group.CreateShadow(*member);
    }
}

void JigsawPuzzleControl::DockUnplacedParts(std::vector<Ref<JigsawPuzzlePart>>& parts) {
    platform::Random::Shuffle(parts);
    if (!dockManager) return;
    for (Ref<JigsawPuzzlePart>& part : parts)
        if (part && part->state() == State::none) dockManager->CreateDock(*part);
}

} // namespace pellamo
