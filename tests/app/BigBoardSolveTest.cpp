// A script plays the puzzle of the day at 20 × 20 through the real executable's automation
// channel, from the menu tile to the last piece: border pieces first, then pieces beside placed
// ones, scrolling a tray (and holding still before letting go, so it does not glide on) when no
// such piece is in view. Back in the menu the tile shows the streak the finish began, and moving
// the date on and back shows it standing, broken and unharmed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/GameProcess.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;

constexpr int kSide = 20;
constexpr double kWidth = 1080;

struct Piece {
    int x = 0, y = 0;
    bool home = false, dock = false;
    double cx = 0, cy = 0, hx = 0, hy = 0;
};

std::vector<Piece> Pieces(const json& state) {
    std::vector<Piece> pieces;
    for (const json& n : state["nodes"]) {
        if (!n.contains("piece")) continue;
        const json& p = n["piece"];
        pieces.push_back({p["x"], p["y"], p["state"] == "Home", p["dock"], p["center"][0], p["center"][1], p["home"][0],
                          p["home"][1]});
    }
    return pieces;
}

std::string Line(const char* format, double a, double b, double c = 0, double d = 0) {
    char line[160];
    std::snprintf(line, sizeof line, format, a, b, c, d);
    return line;
}

// The node whose path ends with `suffix` (null when none).
const json* NodeEndingWith(const json& state, const std::string& suffix) {
    for (const json& n : state["nodes"]) {
        const std::string path = n["path"];
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return &n;
    }
    return nullptr;
}

std::pair<double, double> Centre(const json& node) {
    return {double(node["rect"][0]) + double(node["rect"][2]) / 2,
            double(node["rect"][1]) + double(node["rect"][3]) / 2};
}

// The `tile` of the menu's puzzle of the day (null when none is shown).
json DailyTile(GameProcess& game, std::pair<double, double>* at = nullptr) {
    const json state = game.Command("state");
    for (const json& n : state["nodes"])
        if (n.contains("tile") && n["tile"].value("daily", false)) {
            if (at) *at = Centre(n);
            return n["tile"];
        }
    return nullptr;
}

class BigBoardSolveTest : public ::testing::Test {
protected:
    void Tap(std::pair<double, double> at) {
        ASSERT_EQ(game->Command(Line("tap %.1f %.1f", at.first, at.second))["ok"], true);
    }
    bool WaitForScene(const std::string& name) {
        for (int i = 0; i < 40; ++i) {
            if (game->Command("state")["scene"] == name) return true;
            game->Command("wait 0.25");
        }
        return false;
    }
    // Rebuilds Discover through the large buttons, as a player returning to it would.
    void ReopenDiscover() {
        const json state = game->Command("state");
        const json* categories = NodeEndingWith(state, "/Button Category");
        const json* discover = NodeEndingWith(state, "/Button Discover");
        ASSERT_TRUE(categories && discover);
        Tap(Centre(*categories));
        game->Command("wait 0.6");
        Tap(Centre(*discover));
        game->Command("wait 0.6");
    }
    // Scrolls the tray at height `y` by `step` pixels and holds still before lifting.
    void ScrollTray(double y, double step) {
        const double x0 = kWidth / 2 - step / 2, x1 = kWidth / 2 + step / 2;
        game->Command(Line("down -1 %.1f %.1f", x0, y));
        for (int k = 1; k <= 8; ++k) game->Command(Line("move -1 %.1f %.1f", x0 + (x1 - x0) * k / 8, y));
        game->Command(Line("move -1 %.1f %.1f", x1, y));
        game->Command("frames 6");
        game->Command(Line("up -1 %.1f %.1f", x1, y));
        game->Command("frames 4");
    }
    // One step of the solve: a piece home, a tray scrolled, or a pause. False once all are home.
    bool Step(int& moves, int& scrolls) {
        const std::vector<Piece> pieces = Pieces(game->Command("state"));
        EXPECT_EQ(pieces.size(), size_t(kSide * kSide));
        std::set<std::pair<int, int>> home;
        for (const Piece& p : pieces)
            if (p.home) home.insert({p.x, p.y});
        if (home.size() == pieces.size()) return false;
        auto placeable = [&](const Piece& p) {
            if (p.home) return false;
            if (p.x == 0 || p.y == 0 || p.x == kSide - 1 || p.y == kSide - 1) return true;
            return home.count({p.x - 1, p.y}) + home.count({p.x + 1, p.y}) + home.count({p.x, p.y - 1}) +
                       home.count({p.x, p.y + 1}) >
                   0;
        };
        const Piece* nearest = nullptr;
        for (const Piece& p : pieces) {
            if (!placeable(p)) continue;
            if (p.cx >= 0.05 * kWidth && p.cx <= 0.95 * kWidth) {
                game->Command(Line("drag %.2f %.2f %.2f %.2f 8", p.cx, p.cy, p.hx, p.hy));
                game->Command("frames 14");
                ++moves;
                return true;
            }
            if (p.dock && (!nearest || std::abs(p.cx - kWidth / 2) < std::abs(nearest->cx - kWidth / 2))) nearest = &p;
        }
        if (!nearest) {
            game->Command("frames 10"); // pieces still flying
            return true;
        }
        ScrollTray(nearest->cy, std::clamp(kWidth / 2 - nearest->cx, -0.7 * kWidth, 0.7 * kWidth));
        ++scrolls;
        return true;
    }

    std::unique_ptr<GameProcess> game;
};

TEST_F(BigBoardSolveTest, AScriptSolvesTheDailyPuzzleAtTwentyByTwentyAndTheStreakBegins) {
    TestWorld world;
    const auto data = world.dataFolder() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "prefs.json") << R"({"TermsAndPrivacyAccepted": 1, "PuzzlePiecesPerSide": 20})";
    game = std::make_unique<GameProcess>(std::vector<std::string>{"--headless", "--control", "--seed", "5",
                                                                  "--data-dir", data.string(), "--today", "2026-12-25"},
                                         world.dataFolder() / "stderr.txt");
    ASSERT_TRUE(game->Running());
    ASSERT_EQ(game->Command("frames 60")["ok"], true) << std::ifstream(world.dataFolder() / "stderr.txt").rdbuf();
    std::pair<double, double> at;
    const json daily = DailyTile(*game, &at);
    ASSERT_FALSE(daily.is_null()) << "no puzzle of the day in Discover";
    EXPECT_EQ(daily["streak"], 0);
    Tap(at);
    ASSERT_TRUE(WaitForScene("Scene Select Dificulty"));
    game->Command("wait 1.5"); // the buttons' opening tween takes no taps
    for (int attempt = 0; attempt < 5 && game->Command("state")["scene"] != "Scene Play"; ++attempt) {
        const json state = game->Command("state");
        const json* play = NodeEndingWith(state, "/Continue Button");
        ASSERT_NE(play, nullptr);
        Tap(Centre(*play));
        game->Command("wait 0.75");
    }
    ASSERT_TRUE(WaitForScene("Scene Play"));
    game->Command("wait 8"); // the drop-down into the trays

    int moves = 0, scrolls = 0, steps = 0;
    while (steps++ < 2000 && Step(moves, scrolls)) {
        if (moves == 200 && std::getenv("PELLAMO_TEST_SHOTS"))
            game->Command(std::string("screenshot ") + std::getenv("PELLAMO_TEST_SHOTS") + "/board-20x20-half.png");
    }
    EXPECT_EQ(moves, kSide * kSide) << "one drag per piece";
    EXPECT_LT(scrolls, 400);
    ASSERT_EQ(game->Command("wait 4")["ok"], true); // the completion sequence
    game->Command("key back");                      // the first Back ends the celebration, the second leaves
    game->Command("wait 0.5");
    game->Command("key back");
    ASSERT_TRUE(WaitForScene("Main Menu"));
    game->Command("wait 1");

    json tile = DailyTile(*game);
    ASSERT_FALSE(tile.is_null());
    EXPECT_EQ(tile["id"], daily["id"]);
    EXPECT_EQ(tile["progress"], 100);
    EXPECT_EQ(tile["streak"], 1);
    // The next day brings another puzzle and the streak stands; a skipped day breaks it; and a
    // day before the finish (the finish was counted under a clock set ahead) holds no streak.
    const std::pair<const char*, int> days[] = {{"2026-12-26", 1}, {"2026-12-28", 0}, {"2026-12-20", 0}};
    for (const auto& [date, streak] : days) {
        ASSERT_EQ(game->Command(std::string("today ") + date)["ok"], true);
        ReopenDiscover();
        tile = DailyTile(*game);
        ASSERT_FALSE(tile.is_null()) << date;
        EXPECT_NE(tile["id"], daily["id"]) << date;
        EXPECT_EQ(tile["streak"], streak) << date;
    }
    EXPECT_EQ(game->Command("quit")["ok"], true);
    EXPECT_EQ(game->Finish(), 0);
}

} // namespace
