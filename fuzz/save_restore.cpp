// Fuzzes the board's restore from a save file: the real board of a headless play scene (4 x 4,
// with docks) reads the fuzzed bytes as its puzzle's save file through LoadPuzzle and rebuilds
// itself frame by frame. Afterwards the board holds every piece exactly once, each piece is in
// one place (home, loose, in a dock or in a group), and no group is empty. Slower than the
// parser targets (a whole restore per input), so it finds less per second but checks the most.

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "catalogue/AppSettings.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "handling/JigsawPuzzleGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/io/Paths.h"
#include "platform/io/Resources.h"
#include "support/BoardSceneSetup.h"
#include "support/FuzzSupport.h"

using pellamo::JigsawPuzzleControl;
using pellamo::JigsawPuzzlePart;
using State = JigsawPuzzlePart::State;
using fuzzsupport::Require;

namespace {

constexpr int kSide = 4;
constexpr double kStep = 1.0 / 60.0;

bool RunUntilLoaded(JigsawPuzzleControl& board, int frames) {
    bool loaded = false;
    const platform::Subscription sub = board.onPuzzleLoaded.Subscribe([&loaded] { loaded = true; });
    for (int i = 0; i < frames && !loaded; ++i) platform::Engine::Get().RunFrame(kStep);
    return loaded;
}

// One play scene for the whole run; each input restores into the same board, as reopening does.
JigsawPuzzleControl& Board() {
    static JigsawPuzzleControl* board = [] {
        platform::ResetProcessState();
        platform::Log::SetEcho(false);
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
        platform::Time::SetFixedStep(kStep);
        platform::Screen::SetSize(1080, 1920);
        platform::Resources::SetRoot(PELLAMO_ASSETS_DIR);
        platform::Paths::SetPersistentDataPath(fuzzsupport::ScratchFolder());
        pellamo::AppSettings::SetPuzzlePiecesPerSide(kSide);
        auto& scenes = platform::Engine::Get().sceneManager();
        scenes.Register("Fuzz Board", [](platform::Scene& scene) { testsupport::BuildBoardScene(scene, true); });
        scenes.LoadSceneImmediate("Fuzz Board");
        JigsawPuzzleControl* b = JigsawPuzzleControl::Instance();
        Require(b && RunUntilLoaded(*b, 3000), "the board scene did not load");
        return b;
    }();
    return *board;
}

void CheckBoard(const JigsawPuzzleControl& board) {
    const auto parts = board.AllPuzzleParts();
    Require(parts.size() == static_cast<std::size_t>(kSide * kSide), "the board lost or gained pieces");
    std::set<const JigsawPuzzlePart*> seen;
    std::set<const pellamo::JigsawPuzzleGroup*> groups;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const JigsawPuzzlePart* part = board.puzzleParts(x, y);
            Require(part != nullptr, "a cell of the grid has no piece");
            Require(seen.insert(part).second, "a piece sits in two cells");
            Require(part->posX == x && part->posY == y, "a piece sits in another piece's cell");
            const State s = part->state();
            Require(s != State::none, "a piece was placed nowhere");
            if (s == State::Grouped) {
                Require(part->puzzleGroup != nullptr, "a grouped piece without its group");
                groups.insert(part->puzzleGroup.Get());
            }
            if (s == State::Docked) Require(part->dock != nullptr, "a docked piece without a dock");
        }
    for (const auto* group : groups) Require(group->PuzzlePartCount() > 0, "an empty group");
    if (board.puzzleRootObj)
        for (const auto* group : board.puzzleRootObj->GetComponentsInChildren<pellamo::JigsawPuzzleGroup>())
            Require(group->PuzzlePartCount() > 0, "an empty group on the board");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    JigsawPuzzleControl& board = Board();
    const auto info = pellamo::PuzzleLevels::currentPuzzleInfo();
    Require(info.has_value(), "no current puzzle");
    const std::string path = pellamo::PuzzleProgressSaver::GetPuzzleSaveFileNamePath(info->id, kSide, kSide);
    fuzzsupport::WriteScratchFile(path.substr(path.find_last_of('/') + 1), fuzzsupport::Text(data, size));
    pellamo::AppSettings::SetPuzzlePiecesPerSide(kSide);
    if (board.LoadPuzzle("")) {
        Require(RunUntilLoaded(board, 600), "the restore did not finish");
        CheckBoard(board);
    }
    return 0;
}
