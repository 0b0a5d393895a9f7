// A script plays "Scene Play" through the real executable's automation channel: from a fresh start
// it drags every piece of a 4×4 puzzle out of its tray to its home cell (one piece takes a rest on
// the board on the way, for a mid-game screenshot with docks, a loose piece and placed pieces) and
// the finished puzzle leads on to the menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "app/GameProcess.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;

constexpr int kSide = 4;

struct Piece {
    int x = 0, y = 0;
    std::string state;
    bool dock = false;
    double cx = 0, cy = 0, hx = 0, hy = 0;
    bool visible = true; // its tray shows it (pieces scrolled out of a tray cannot be grabbed)
};

// The rectangle [x, y, w, h] of the dock control a node lies in, if it lies in one.
const json* TrayOf(const std::string& path, const json& nodes) {
    const auto at = path.find("/DockControl ");
    if (at == std::string::npos) return nullptr;
    const std::string tray = path.substr(0, path.find('/', at + 1));
    for (const json& n : nodes)
        if (n["path"] == tray) return &n["rect"];
    return nullptr;
}

std::vector<Piece> Pieces(const json& state) {
    std::vector<Piece> pieces;
    for (const json& n : state["nodes"]) {
        if (!n.contains("piece")) continue;
        const json& p = n["piece"];
        Piece piece{p["x"], p["y"], p["state"], p["dock"], p["center"][0], p["center"][1], p["home"][0], p["home"][1]};
        if (const json* r = TrayOf(n["path"], state["nodes"])) {
            const double x = (*r)[0], w = (*r)[2];
            piece.visible = piece.cx > x + 20 && piece.cx < x + w - 20;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

// Border cells may go home at once; others need a placed neighbour.
bool MayGoHome(const Piece& p, const std::set<std::pair<int, int>>& home) {
    if (p.x == 0 || p.y == 0 || p.x == kSide - 1 || p.y == kSide - 1) return true;
    return home.count({p.x - 1, p.y}) || home.count({p.x + 1, p.y}) || home.count({p.x, p.y - 1}) ||
           home.count({p.x, p.y + 1});
}

std::string DragLine(double x0, double y0, double x1, double y1) {
    char line[160];
    std::snprintf(line, sizeof line, "drag %.1f %.1f %.1f %.1f 20", x0, y0, x1, y1);
    return line;
}

// How many of the `sounds` answer's effects carry `id`.
int Heard(const json& sounds, const std::string& id) {
    int n = 0;
    for (const json& p : sounds["played"]) n += p["id"] == id;
    return n;
}

int Count(const std::vector<Piece>& pieces, const std::string& state) {
    int n = 0;
    for (const Piece& p : pieces) n += p.state == state;
    return n;
}

TEST(PlaySolveTest, ScriptSolvesAFourByFourPuzzleThroughTheAutomationChannel) {
    TestWorld world;
    const auto data = world.dataFolder() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "prefs.json") << R"({"PuzzlePiecesPerSide": 4, "PuzzleComplexity": 2})";
    const auto shot = world.dataFolder() / "mid-game.png";
    GameProcess game({"--headless", "--control", "--seed", "3", "--data-dir", data.string(), "--scene", "Scene Play"},
                     world.dataFolder() / "stderr.txt");
    ASSERT_TRUE(game.Running());
    ASSERT_EQ(game.Command("wait 8")["ok"], true);
    // The start is heard: the pieces drop into the trays, each that travels is heard landing (one
    // already lying where its dock is stays silent), and the music has begun.
    const json start = game.Command("sounds");
    ASSERT_FALSE(start["played"].empty());
    EXPECT_EQ(start["played"][0]["id"], "DiassembleSound");
    EXPECT_EQ(Heard(start, "DiassembleSound"), 1);
    EXPECT_GE(Heard(start, "GoToDockSound"), 12);
    EXPECT_LE(Heard(start, "GoToDockSound"), 16);
    EXPECT_EQ(start["music"]["playing"], true);
    EXPECT_NEAR(double(start["music"]["volume"]), 0.2255, 1e-3);

    bool parked = false, pictured = false;
    int moves = 0;
    for (; moves < 40; ++moves) {
        const json state = game.Command("state");
        const std::vector<Piece> pieces = Pieces(state);
        ASSERT_EQ(pieces.size(), 16u);
        std::set<std::pair<int, int>> home;
        for (const Piece& p : pieces)
            if (p.state == "Home") home.insert({p.x, p.y});
        if (home.size() == 16) break;
        if (parked && !pictured && !home.empty()) {
            ASSERT_GT(Count(pieces, "Docked"), 0);
            ASSERT_EQ(Count(pieces, "Dragging"), 1);
            ASSERT_EQ(game.Command("screenshot " + shot.string())["ok"], true);
            pictured = true;
        }
        const Piece* next = nullptr;
        for (const Piece& p : pieces)
            if ((p.state == "Docked" || p.state == "Dragging") && p.visible && MayGoHome(p, home)) {
                next = &p;
                break;
            }
        ASSERT_NE(next, nullptr) << "no piece can be placed after " << moves << " moves";
        if (!parked && home.size() >= 3 && next->dock) {
            // Rest this one loose in the middle of the board (far from any border home) and
            // place it later.
            const json* board = nullptr;
            for (const json& n : state["nodes"])
                if (n["name"] == "Board") board = &n["rect"];
            ASSERT_NE(board, nullptr);
            const double mx = double((*board)[0]) + double((*board)[2]) / 2;
            const double my = double((*board)[1]) + double((*board)[3]) / 2;
            ASSERT_EQ(game.Command(DragLine(next->cx, next->cy, mx, my))["ok"], true);
            parked = true;
        } else {
            ASSERT_EQ(game.Command(DragLine(next->cx, next->cy, next->hx, next->hy))["ok"], true);
        }
        ASSERT_EQ(game.Command("wait 0.4")["ok"], true);
    }
    EXPECT_LE(moves, 17); // one move per piece, and one for the rest on the board
    EXPECT_TRUE(pictured);
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
    // To look at the picture: PELLAMO_TEST_SHOTS=<folder> keeps a copy.
    if (const char* keep = std::getenv("PELLAMO_TEST_SHOTS"))
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "play-mid-game.png",
                                   std::filesystem::copy_options::overwrite_existing);

    // The celebration: the puzzle's stars pop in, balloons rise and pop under a tap, then the
    // large buttons fly in and the menu button leads to the menu.
    game.Command("wait 4");
    // Every piece was heard going home, then the completion once, then the stars.
    const json solved = game.Command("sounds");
    EXPECT_EQ(Heard(solved, "GoHomeSound"), 16);
    EXPECT_EQ(Heard(solved, "CompleteSound"), 1);
    EXPECT_GE(Heard(solved, "StarSound"), 1) << solved.dump();
    const json celebrating = game.Command("state");
    EXPECT_EQ(celebrating["scene"], "Scene Play");
    int atHome = 0;
    const json* stars = nullptr;
    const json* balloon = nullptr;
    const int width = celebrating["window"][0], height = celebrating["window"][1];
    for (const json& n : celebrating["nodes"]) {
        if (n.contains("piece") && n["piece"]["state"] == "Home") ++atHome;
        if (n.contains("stars")) stars = &n["stars"];
        if (n.contains("balloon") && !balloon) {
            const double x = n["balloon"]["center"][0], y = n["balloon"]["center"][1];
            if (x > 60 && x < width - 60 && y > 200 && y < height - 100) balloon = &n;
        }
    }
    EXPECT_EQ(atHome, 16);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ((*stars)["shown"], 1); // a board of 16 pieces earns one
    ASSERT_NE(balloon, nullptr) << "no balloon on screen";
    const double bx = (*balloon)["balloon"]["center"][0], by = (*balloon)["balloon"]["center"][1];
    ASSERT_EQ(game.Command("tap " + std::to_string(int(bx)) + " " + std::to_string(int(by)))["ok"], true);
    // The balloon under the finger pops: that one, or one that has just risen in front of it.
    const json tapped = game.Command("state");
    int popped = 0;
    for (const json& n : tapped["nodes"])
        if (n.contains("balloon")) popped += n["balloon"]["popped"] == true;
    EXPECT_EQ(popped, 1);
    int pops = 0;
    const json heard = game.Command("sounds");
    for (const json& played : heard["played"])
        pops += played["id"].get<std::string>().find("BalloonPop") != std::string::npos;
    EXPECT_EQ(pops, 1) << "the pop was not heard: " << heard.dump();

    game.Command("wait 22");
    const json finished = game.Command("state");
    EXPECT_EQ(finished["scene"], "Scene Play") << "the finished board waits for the player";
    const json* menu = nullptr;
    int balloons = 0;
    for (const json& n : finished["nodes"]) {
        if (n["name"] == "Menu Button") menu = &n["rect"];
        balloons += n.contains("balloon");
    }
    EXPECT_EQ(balloons, 0);
    ASSERT_NE(menu, nullptr) << "the large buttons did not appear";
    const double mx = double((*menu)[0]) + double((*menu)[2]) / 2, my = double((*menu)[1]) + double((*menu)[3]) / 2;
    game.Command("tap " + std::to_string(int(mx)) + " " + std::to_string(int(my)));
    game.Command("wait 1.5");
    EXPECT_EQ(game.Command("state")["scene"], "Main Menu");
    EXPECT_EQ(game.Command("sounds")["music"]["playing"], true); // the track goes on in the menu
    EXPECT_EQ(game.Command("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

} // namespace
