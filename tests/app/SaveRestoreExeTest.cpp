// Plays part of a puzzle in the real game executable through the automation channel, quits, starts
// the game again on the same data folder and expects the board to come back as it was left.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"
#include "support/TestWorld.h"

namespace {

using Cell = std::pair<int, int>;
using Pieces = std::map<Cell, nlohmann::json>;

bool OnScreenInDock(const nlohmann::json& p);

// One running game on `dataDir`, with helpers for reading its pieces and dragging them.
class GameSession : public GameProcess {
public:
    /// Starts the game headless in the play scene on `dataDir`, standard error into `errPath`.
    /// Under the sanitizers the GL driver, unloaded before exit, reports leaks of its own; this
    /// test is about the board, the in-process tests watch the game's memory.
    GameSession(const std::filesystem::path& dataDir, const std::filesystem::path& errPath)
            : GameProcess(
                  {"--headless", "--control", "--seed", "7", "--data-dir", dataDir.string(), "--scene", "Scene Play"},
                  errPath, {{"LSAN_OPTIONS", "detect_leaks=0"}}) {}

    /// The pieces of the `state` answer by cell.
    Pieces State() {
        Pieces pieces;
        const nlohmann::json answer = Command("state");
        for (const auto& n : answer["nodes"])
            if (n.contains("piece")) pieces[{n["piece"]["x"].get<int>(), n["piece"]["y"].get<int>()}] = n["piece"];
        return pieces;
    }
    /// The text of the toast on screen, "" when none shows.
    std::string Toast() {
        const nlohmann::json answer = Command("state");
        for (const auto& n : answer["nodes"])
            if (n["name"] == "Toast Text" && n.contains("text")) return n["text"].get<std::string>();
        return "";
    }
    /// Plays on a second at a time (at most `seconds`) until the toast reads `text`; a toast
    /// stays two seconds, so it is seen.
    /// Polls for the toast over `seconds` of game time. The outcome of a save comes from the
    /// writer thread in real time, so each step also lets a little real time pass: on a busy
    /// machine the game's fixed clock would otherwise outrun the disk.
    bool WaitForToast(const std::string& text, int seconds = 14) {
        for (int i = 0; i < seconds * 10; ++i) {
            if (Toast() == text) return true;
            Command("wait 0.1");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return Toast() == text;
    }
    /// Sends one border piece still in a tray home; the cell it went to, or nullopt.
    std::optional<Cell> SendBorderPieceHome(int side) {
        for (const auto& [cell, p] : State()) {
            const bool border =
                cell.first == 0 || cell.second == 0 || cell.first == side - 1 || cell.second == side - 1;
            if (!border || !OnScreenInDock(p)) continue;
            Drag(p, p["home"][0].get<float>(), p["home"][1].get<float>());
            return cell;
        }
        return std::nullopt;
    }
    /// Drags from piece `from`'s centre to `to` (screen pixels) and lets it settle.
    void Drag(const nlohmann::json& from, float toX, float toY) {
        char line[160];
        std::snprintf(line, sizeof line, "drag %.2f %.2f %.2f %.2f 20", from["center"][0].get<double>(),
                      from["center"][1].get<double>(), static_cast<double>(toX), static_cast<double>(toY));
        Command(line);
        Command("frames 40");
    }
};

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool OnScreenInDock(const nlohmann::json& p) {
    return p["dock"] == true && p["center"][0].get<double>() < 1000.0;
}

float Coord(const nlohmann::json& p, const char* key, int i) {
    return p[key][i].get<float>();
}

TEST(SaveRestoreExeTest, QuitAndStartAgainBringsTheBoardBackExactly) {
    TestWorld world;
    const auto data = world.dataFolder() / "data";
    Pieces left;
    {
        GameSession game(data, world.dataFolder() / "err1.txt");
        const auto waited = game.Command("wait 8");
        ASSERT_EQ(waited["ok"], true) << waited.dump() << Slurp(world.dataFolder() / "err1.txt");
        Pieces pieces = game.State();
        ASSERT_FALSE(pieces.empty()) << Slurp(world.dataFolder() / "err1.txt");
        // A border piece goes home.
        for (const auto& [cell, p] : pieces) {
            const bool border = cell.first == 0 || cell.second == 0 || cell.first == 5 || cell.second == 5;
            if (!border || !OnScreenInDock(p)) continue;
            game.Drag(p, Coord(p, "home", 0), Coord(p, "home", 1));
            break;
        }
        // A piece is laid loose in the middle, then a grid neighbour is dropped beside it and joins it.
        pieces = game.State();
        std::optional<std::pair<Cell, Cell>> pair;
        for (const auto& [cell, p] : pieces) {
            for (const Cell& n : {Cell{cell.first + 1, cell.second}, Cell{cell.first, cell.second + 1}})
                if (!pair && OnScreenInDock(p) && pieces.count(n) && OnScreenInDock(pieces.at(n))) pair = {cell, n};
        }
        ASSERT_TRUE(pair);
        game.Drag(pieces.at(pair->first), 540.0f, 700.0f);
        pieces = game.State();
        const nlohmann::json loose = pieces.at(pair->first);
        const nlohmann::json q = pieces.at(pair->second);
        game.Drag(q, Coord(loose, "center", 0) + Coord(q, "home", 0) - Coord(loose, "home", 0),
                  Coord(loose, "center", 1) + Coord(q, "home", 1) - Coord(loose, "home", 1));
        left = game.State();
        EXPECT_EQ(game.Command("quit")["quit"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
    int home = 0, loose = 0, grouped = 0;
    for (const auto& [cell, p] : left) {
        home += p["state"] == "Home";
        loose += p["state"] == "Dragging";
        grouped += p["state"] == "Grouped";
    }
    ASSERT_EQ(home, 1);
    ASSERT_EQ(grouped, 2);
    ASSERT_EQ(loose, 0);

    GameSession again(data, world.dataFolder() / "err2.txt");
    again.Command("wait 2");
    const Pieces back = again.State();
    ASSERT_EQ(back.size(), left.size());
    for (const auto& [cell, was] : left) {
        SCOPED_TRACE(was.dump());
        const auto& now = back.at(cell);
        EXPECT_EQ(now["state"], was["state"]);
        EXPECT_EQ(now["group"], was["group"]);
        EXPECT_EQ(now["dock"], was["dock"]);
        if (was["dock"] == true) continue; // docked pieces come back in a new order
        EXPECT_NEAR(Coord(now, "center", 0), Coord(was, "center", 0), 0.01f);
        EXPECT_NEAR(Coord(now, "center", 1), Coord(was, "center", 1), 0.01f);
    }
    EXPECT_EQ(again.Command("quit")["quit"], true);
    EXPECT_EQ(again.Finish(), 0);
}

// The save file of the 6 × 6 board in `data` ("<id>_6x6.json"); empty when there is none yet.
std::filesystem::path SaveFileIn(const std::filesystem::path& data) {
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 9 && name.ends_with("_6x6.json")) return entry.path();
    }
    return {};
}

// Where the save file lies a folder stands for a while, so every write of it fails as it would on
// a full or read-only disk (the folder's owner here may be root, whom permissions do not stop).
void BlockSaveFile(const std::filesystem::path& save) {
    std::filesystem::remove(save);
    std::filesystem::create_directory(save);
}

int HomeCount(const Pieces& pieces) {
    int home = 0;
    for (const auto& [cell, p] : pieces) home += p["state"] == "Home";
    return home;
}

// A failed autosave keeps the moves: the player is told the game cannot save, the way clears,
// quitting writes them; next time the game says when saving works again; every piece comes back.
TEST(SaveRestoreExeTest, MovesMadeWhileSavingFailsAreWrittenOnceItWorksAgain) {
    TestWorld world;
    const auto data = world.dataFolder() / "data";
    const std::string cannotSave = "Can't save your game right now";
    std::filesystem::path save;
    {
        GameSession game(data, world.dataFolder() / "err1.txt");
        ASSERT_EQ(game.Command("wait 8")["ok"], true) << Slurp(world.dataFolder() / "err1.txt");
        ASSERT_TRUE(game.SendBorderPieceHome(6));
        // The first autosave; the writer thread works in real time, so real time passes too.
        for (int i = 0; i < 120 && SaveFileIn(data).empty(); ++i) {
            game.Command("wait 0.1");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        save = SaveFileIn(data);
        ASSERT_FALSE(save.empty()) << "the first autosave wrote nothing";
        BlockSaveFile(save);
        ASSERT_TRUE(game.SendBorderPieceHome(6));
        ASSERT_TRUE(game.SendBorderPieceHome(6));
        EXPECT_TRUE(game.WaitForToast(cannotSave)) << Slurp(world.dataFolder() / "err1.txt");
        std::filesystem::remove(save);
        EXPECT_EQ(game.Command("quit")["quit"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
    {
        GameSession game(data, world.dataFolder() / "err2.txt");
        game.Command("wait 2");
        ASSERT_EQ(HomeCount(game.State()), 3) << "the moves made while saving failed were lost";
        BlockSaveFile(save);
        ASSERT_TRUE(game.SendBorderPieceHome(6));
        EXPECT_TRUE(game.WaitForToast(cannotSave));
        std::filesystem::remove(save);
        EXPECT_TRUE(game.WaitForToast("Your game is being saved again"));
        EXPECT_EQ(game.Command("quit")["quit"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
    GameSession again(data, world.dataFolder() / "err3.txt");
    again.Command("wait 2");
    EXPECT_EQ(HomeCount(again.State()), 4);
    EXPECT_EQ(again.Command("quit")["quit"], true);
    EXPECT_EQ(again.Finish(), 0);
}

// A size stored by an earlier build's settings that no panel offers (50) plays as the nearest
// offered size, so the board it saves is the one the next start resumes.
TEST(SaveRestoreExeTest, AStoredSizeThatIsNotOfferedPlaysAsTheNearestAndResumes) {
    TestWorld world;
    const auto data = world.dataFolder() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "prefs.json") << R"({"TermsAndPrivacyAccepted": 1, "PuzzlePiecesPerSide": 50})";
    std::optional<Cell> placed;
    {
        GameSession game(data, world.dataFolder() / "err1.txt");
        ASSERT_EQ(game.Command("wait 10")["ok"], true) << Slurp(world.dataFolder() / "err1.txt");
        ASSERT_EQ(game.State().size(), 30u * 30u) << "the board is not the nearest offered size";
        placed = game.SendBorderPieceHome(30);
        ASSERT_TRUE(placed);
        EXPECT_EQ(game.Command("quit")["quit"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
    EXPECT_NE(Slurp(world.dataFolder() / "err1.txt").find("stored pieces per side 50 is not offered; using 30"),
              std::string::npos);
    GameSession again(data, world.dataFolder() / "err2.txt");
    again.Command("wait 3");
    const Pieces back = again.State();
    ASSERT_EQ(back.size(), 30u * 30u);
    EXPECT_EQ(back.at(*placed)["state"], "Home") << "the saved board was not resumed";
    EXPECT_EQ(HomeCount(back), 1);
    EXPECT_EQ(again.Command("quit")["quit"], true);
    EXPECT_EQ(again.Finish(), 0);
    EXPECT_EQ(Slurp(world.dataFolder() / "err2.txt").find("not offered: 50"), std::string::npos);
}

} // namespace
