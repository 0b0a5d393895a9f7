// The player's own photo through the real executable's automation channel: a script drops a
// photo on the window, opens it from My Puzzles, solves it and sees it finished in the menu; and
// a photo named by --import is played part-way, the game quits and comes back to it as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/GameProcess.h"
#include "support/PhotoFiles.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;
using Cell = std::pair<int, int>;

constexpr int kSide = 4;

struct Piece {
    int x = 0, y = 0;
    std::string state;
    double cx = 0, cy = 0, hx = 0, hy = 0;
    bool visible = true; // its tray shows it
};

// The game on `data` with a session's worth of helpers: nodes by name, tiles, pieces.
class PhotoGame : public GameProcess {
public:
    PhotoGame(const std::filesystem::path& data, const std::filesystem::path& err, std::vector<std::string> extra = {})
            : GameProcess(Args(data, std::move(extra)), err, {{"LSAN_OPTIONS", "detect_leaks=0"}}) {}

    static std::vector<std::string> Args(const std::filesystem::path& data, std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--control", "--seed", "5", "--data-dir", data.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    /// Taps the middle of the first active node named `name`; false when there is none.
    bool TapNode(const std::string& name) {
        const json state = Command("state"); // kept: a range over a temporary's member would dangle
        for (const json& n : state["nodes"])
            if (n["name"] == name) return Tap(n["rect"]);
        return false;
    }
    bool Tap(const json& r) {
        const int x = static_cast<int>(double(r[0]) + double(r[2]) / 2),
                  y = static_cast<int>(double(r[1]) + double(r[3]) / 2);
        return Command("tap " + std::to_string(x) + " " + std::to_string(y))["ok"] == true;
    }
    /// The menu tile of the player's photo, or null.
    json OwnTile() {
        const json state = Command("state");
        for (const json& n : state["nodes"])
            if (n.contains("tile") && n["tile"].value("own", false) && !n["tile"]["category"].get<bool>()) return n;
        return nullptr;
    }
    std::vector<Piece> Pieces() {
        const json state = Command("state");
        std::vector<Piece> pieces;
        for (const json& n : state["nodes"]) {
            if (!n.contains("piece")) continue;
            const json& p = n["piece"];
            Piece piece{p["x"], p["y"], p["state"], p["center"][0], p["center"][1], p["home"][0], p["home"][1]};
            piece.visible = piece.cx > 20 && piece.cx < double(state["window"][0]) - 20 && piece.cy > 20 &&
                            piece.cy < double(state["window"][1]) - 20;
            pieces.push_back(piece);
        }
        return pieces;
    }
    /// Puts one more piece home (a border piece, or one beside a placed one); false when none can go.
    bool PlaceOne() {
        const auto pieces = Pieces();
        std::set<Cell> home;
        for (const Piece& p : pieces)
            if (p.state == "Home") home.insert({p.x, p.y});
        for (const Piece& p : pieces) {
            if (p.state == "Home" || !p.visible) continue;
            const bool border = p.x == 0 || p.y == 0 || p.x == kSide - 1 || p.y == kSide - 1;
            const bool beside = home.count({p.x - 1, p.y}) || home.count({p.x + 1, p.y}) ||
                                home.count({p.x, p.y - 1}) || home.count({p.x, p.y + 1});
            if (!border && !beside) continue;
            char line[160];
            std::snprintf(line, sizeof line, "drag %.1f %.1f %.1f %.1f 20", p.cx, p.cy, p.hx, p.hy);
            Command(line);
            Command("wait 0.4");
            return true;
        }
        return false;
    }
    std::set<Cell> HomeCells() {
        std::set<Cell> home;
        for (const Piece& p : Pieces())
            if (p.state == "Home") home.insert({p.x, p.y});
        return home;
    }
    /// From the menu tile of the photo to its board, waiting for the pieces to settle.
    bool OpenTileAndPlay(const json& tile) {
        if (!Tap(tile["rect"])) return false;
        Command("wait 1.5");
        if (Command("state")["scene"] != "Scene Select Dificulty") return false;
        if (!TapNode("Continue Button")) return false;
        Command("wait 8");
        return Command("state")["scene"] == "Scene Play";
    }
};

class OwnPhotoExeTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = world.dataFolder() / "data";
        std::filesystem::create_directories(data);
        std::ofstream(data / "prefs.json")
            << R"({"TermsAndPrivacyAccepted": 1, "PuzzlePiecesPerSide": 4, "PuzzleComplexity": 2})";
        photo = pellamo::testing::WriteBytes(
            world.dataFolder() / "Garden party.jpg",
            pellamo::testing::JpegBytes(
                pellamo::testing::HalvesPicture(900, 600, {40, 160, 60, 255}, {240, 200, 60, 255}), 6));
    }
    TestWorld world;
    std::filesystem::path data;
    std::string photo;
};

TEST_F(OwnPhotoExeTest, AScriptDropsAPhotoSolvesItAndSeesItFinishedInTheMenu) {
    PhotoGame game(data, world.dataFolder() / "stderr.txt");
    ASSERT_TRUE(game.Running());
    game.Command("wait 1");
    const json dropped = game.Command("drop " + photo);
    ASSERT_EQ(dropped["ok"], true) << dropped.dump();
    EXPECT_EQ(dropped["toast"], "Your photo is ready to play!");
    EXPECT_EQ(game.Command("drop " + (world.dataFolder() / "none.jpg").string())["toast"],
              "That file could not be opened");
    game.Command("wait 1");
    const json tile = game.OwnTile(); // the menu went to My Puzzles by itself
    ASSERT_FALSE(tile.is_null());
    EXPECT_EQ(tile["tile"]["categoryName"], "MyPhotos");
    EXPECT_EQ(tile["tile"]["progress"], 0);
    const std::string id = tile["tile"]["id"];
    ASSERT_TRUE(game.OpenTileAndPlay(tile));

    for (int moves = 0; moves < 40 && game.HomeCells().size() < kSide * kSide; ++moves)
        ASSERT_TRUE(game.PlaceOne()) << "no piece could be placed after " << moves << " moves";
    ASSERT_EQ(game.HomeCells().size(), static_cast<std::size_t>(kSide * kSide));
    game.Command("wait 26"); // the celebration runs until the large buttons are in
    ASSERT_TRUE(game.TapNode("Menu Button"));
    game.Command("wait 1.5");
    ASSERT_EQ(game.Command("state")["scene"], "Main Menu");
    const json finished = game.OwnTile();
    ASSERT_FALSE(finished.is_null());
    EXPECT_EQ(finished["tile"]["id"], id);
    EXPECT_EQ(finished["tile"]["progress"], 100);
    EXPECT_EQ(game.Command("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

// A pipe where a photo should be (named by --import, then dropped) and a JPEG whose data ends
// long before the 8000 × 8000 it declares are refused with a toast each; nothing is added and
// quit still exits.
TEST_F(OwnPhotoExeTest, APipeOrAPictureThatEndsEarlyIsRefusedAndTheGameStillQuits) {
    const auto pipe = world.dataFolder() / "photo.jpg";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto small =
        pellamo::testing::JpegBytes(pellamo::testing::HalvesPicture(400, 300, {40, 160, 60, 255}, {240, 200, 60, 255}));
    for (std::size_t i = 2; i + 9 < small.size(); ++i)
        if (small[i] == 0xFF && small[i + 1] == 0xC0) { // the frame header: 8000 high, 8000 wide
            small[i + 5] = 0x1F, small[i + 6] = 0x40, small[i + 7] = 0x1F, small[i + 8] = 0x40;
            break;
        }
    const std::string pretender = pellamo::testing::WriteBytes(world.dataFolder() / "large.jpg", small);

    const auto err = world.dataFolder() / "stderr.txt";
    PhotoGame game(data, err, {"--import", pipe.string()});
    ASSERT_TRUE(game.Running());
    game.Command("wait 1");
    EXPECT_EQ(game.Command("drop " + pipe.string())["toast"], "That file could not be opened");
    EXPECT_EQ(game.Command("drop " + pretender)["toast"], "That picture is damaged or incomplete");
    EXPECT_TRUE(game.OwnTile().is_null());
    EXPECT_EQ(game.Command("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
    std::ifstream in(err);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string refused = "Own photo refused (file missing or unreadable): " + pipe.string();
    const auto first = log.find(refused); // the --import, then the drop
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find(refused, first + 1), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(data / "own_photos.json"));
}

TEST_F(OwnPhotoExeTest, AnImportedPuzzleIsSavedOnQuitAndRestoredAsItWasLeft) {
    std::set<Cell> left;
    std::string id;
    {
        PhotoGame game(data, world.dataFolder() / "stderr1.txt", {"--import", photo});
        ASSERT_TRUE(game.Running());
        json tile;
        // The photo is prepared in real time beside the frames the commands run.
        for (int tries = 0; tries < 300 && tile.is_null(); ++tries) {
            game.Command("frames 2");
            tile = game.OwnTile();
            if (tile.is_null()) usleep(20000);
        }
        ASSERT_FALSE(tile.is_null());
        game.Command("wait 1"); // the menu's fade to My Puzzles ends
        tile = game.OwnTile();
        id = tile["tile"]["id"];
        ASSERT_TRUE(game.OpenTileAndPlay(tile));
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.PlaceOne());
        left = game.HomeCells();
        ASSERT_EQ(left.size(), 3u);
        EXPECT_EQ(game.Command("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(data / (id + "_4x4.json")));

    PhotoGame again(data, world.dataFolder() / "stderr2.txt");
    ASSERT_TRUE(again.Running());
    again.Command("wait 1");
    ASSERT_TRUE(again.TapNode("Button My_Puzzles"));
    again.Command("wait 1");
    const json tile = again.OwnTile();
    ASSERT_FALSE(tile.is_null());
    EXPECT_EQ(tile["tile"]["id"], id);
    EXPECT_GT(tile["tile"]["progress"].get<int>(), 0);
    ASSERT_TRUE(again.OpenTileAndPlay(tile));
    EXPECT_EQ(again.HomeCells(), left);
    EXPECT_EQ(again.Command("quit")["ok"], true);
    EXPECT_EQ(again.Finish(), 0);
}

} // namespace
