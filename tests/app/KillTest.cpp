// Kills the real game with SIGKILL at random moments while it saves again and again, starts it
// again on the same data folder, many times over. Nothing the player made may be lost: every
// save and progress file is the version before the kill or a whole newer one, the restored board
// holds every piece exactly once, and no temporary file is left behind. `make killtest` runs
// PELLAMO_KILL_ROUNDS rounds (1,000 there); the suite runs a few.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"
#include "board/PuzzleSaver.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Cell = std::pair<int, int>;

constexpr int kSide = 6; // the play scene's first puzzle is 6 x 6

int Rounds() {
    const char* text = std::getenv("PELLAMO_KILL_ROUNDS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 6;
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The game's files in the data folder by name, with their contents.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = Slurp(entry.path());
    return files;
}

bool IsSaveFile(const std::string& name) {
    return name.ends_with("x6.json");
}

// A whole version of a file: the game's own readers take it and it describes a 6 x 6 board.
bool IsWholeVersion(const std::string& name, const std::string& text) {
    if (name == pellamo::PuzzleProgressSaver::kFileName) {
        pellamo::PuzzleProgressSaver::Records records;
        // No record is a whole version too: the board is saved at 0 % once its pieces wait in
        // the docks, and a kill may land before the first piece is placed.
        return pellamo::PuzzleProgressSaver::ParseRecords(text, records) && records.size() <= 1;
    }
    if (IsSaveFile(name)) {
        const auto saver = pellamo::PuzzleSaver::FromJsonString(text);
        return saver && saver->HasUsableLocks(kSide) && saver->PlacesAnyPiece(kSide);
    }
    return !text.empty(); // prefs.json and the like: any write that landed whole
}

class KillSession : public GameProcess {
public:
    KillSession(const fs::path& data, const fs::path& err, int seed)
            : GameProcess({"--headless", "--control", "--seed", std::to_string(seed), "--data-dir", data.string(),
                           "--scene", "Scene Play"},
                          err, {{"LSAN_OPTIONS", "detect_leaks=0"}}) {}

    /// The pieces of the `state` answer.
    std::vector<nlohmann::json> Pieces() {
        std::vector<nlohmann::json> pieces;
        const nlohmann::json answer = Command("state");
        if (answer.is_object() && answer.contains("nodes"))
            for (const auto& n : answer["nodes"])
                if (n.contains("piece")) pieces.push_back(n["piece"]);
        return pieces;
    }
};

TEST(KillTest, SigkillAtRandomMomentsNeverLosesOrDamagesTheBoard) {
    std::signal(SIGPIPE, SIG_IGN); // a write to a game that was just killed must not end the test
    TestWorld world;
    const fs::path data = world.dataFolder() / "data";
    fs::create_directories(data);
    const fs::path err = world.dataFolder() / "err.txt";
    std::mt19937 random(20261225u);
    std::map<std::string, std::string> before; // the files as the last round left them
    const int rounds = Rounds();
    int killedDuringQuit = 0, killedMidWrite = 0;

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        KillSession game(data, err, static_cast<int>(random() % 1000));
        ASSERT_TRUE(game.Running());
        // A first run drops the pieces into the docks; a later one restores the board.
        const auto waited = game.Command(before.empty() ? "wait 8" : "wait 3");
        ASSERT_TRUE(waited.is_object() && waited.value("ok", false)) << "the game did not start:\n" << Slurp(err);

        // The restored board: every piece exactly once, and no temporary file survived the start.
        const auto pieces = game.Pieces();
        std::set<Cell> cells;
        for (const auto& p : pieces) cells.insert({p.value("x", -1), p.value("y", -1)});
        ASSERT_EQ(pieces.size(), static_cast<std::size_t>(kSide * kSide)) << Slurp(err);
        ASSERT_EQ(cells.size(), pieces.size()) << "a piece is doubled";
        for (const auto& [name, text] : Files(data)) {
            EXPECT_EQ(name.find(".json."), std::string::npos) << "left behind: " << name;
            EXPECT_FALSE(name.ends_with(".bad")) << "a file was found damaged: " << name;
        }

        // Real time per second of game time on a settled board: a sanitizer build runs slower.
        const auto started = std::chrono::steady_clock::now();
        game.Command("wait 2");
        const double pace = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 2.0;

        // Moves that change the board, each followed by enough time for an autosave, then maybe
        // the quit path (which saves too); the kill lands anywhere in there.
        std::vector<nlohmann::json> movable;
        for (const auto& p : pieces)
            if (p["dock"] == true && p["center"][0].get<double>() < 1000.0) movable.push_back(p);
        for (int move = 0; move < 3 && !movable.empty(); ++move) {
            const auto& p = movable[random() % movable.size()];
            char line[160];
            std::snprintf(line, sizeof line, "drag %.1f %.1f %.1f %.1f 10", p["center"][0].get<double>(),
                          p["center"][1].get<double>(), p["home"][0].get<double>() + static_cast<double>(random() % 60),
                          p["home"][1].get<double>() + static_cast<double>(random() % 60));
            game.Send(line);
            game.Send("wait 10.5");
        }
        const bool quits = random() % 3 == 0;
        if (quits) game.Send("quit");
        // The moves and waits above take some 35 s of game time; the kill lands anywhere in them.
        const double window = std::clamp(pace * 35.0, 0.02, 10.0);
        std::this_thread::sleep_for(
            std::chrono::duration<double>(window * static_cast<double>(random() % 1000) / 1000.0));
        game.Kill();
        killedDuringQuit += quits;

        // Every file is the version before this round or a whole newer one.
        bool midWrite = false;
        for (const auto& [name, text] : Files(data)) {
            if (name.find(".json.") != std::string::npos) { // a temporary: the next start removes it
                midWrite = true;
                continue;
            }
            const auto old = before.find(name);
            if (old != before.end() && old->second == text) continue;
            EXPECT_TRUE(IsWholeVersion(name, text)) << name << " is damaged:\n" << text.substr(0, 400);
        }
        killedMidWrite += midWrite;
        before = Files(data);
        for (auto it = before.begin(); it != before.end();)
            it = it->first.find(".json.") != std::string::npos ? before.erase(it) : std::next(it);
        if (HasFailure()) break;
    }
    EXPECT_TRUE(std::any_of(before.begin(), before.end(), [](const auto& f) { return IsSaveFile(f.first); }))
        << "the game never saved the board";
    std::printf("kill test: %d rounds, %d killed after asking to quit, %d in the middle of a write\n", rounds,
                killedDuringQuit, killedMidWrite);
}

} // namespace
