// Two devices of one player, each a real game, linked through real server copies on real engines:
// a puzzle edited on both while offline comes together with every piece once, and a puzzle
// started over on one device does not come back from the other.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/PlayerSession.h"
#include "support/OnlineEngines.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;
using pellamo::test::OnlineEngines;
using Cell = std::pair<int, int>;

constexpr int kSide = 6;

Json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return Json::parse(in, nullptr, false);
}

// The save files of a data folder (one puzzle at one size each).
std::vector<std::filesystem::path> SaveFiles(const std::filesystem::path& data) {
    std::vector<std::filesystem::path> out;
    for (const auto& item : std::filesystem::directory_iterator(data)) {
        const std::string name = item.path().filename().string();
        if (name.ends_with("_6x6.json")) out.push_back(item.path());
    }
    return out;
}

// The home cells of a save file; every cell listed anywhere at most once.
std::set<Cell> HomeCellsOnce(const std::filesystem::path& save) {
    const Json doc = ReadJson(save);
    std::set<Cell> home, seen;
    const auto once = [&](const Json& e) {
        const Cell cell{e["location"]["x"].get<int>(), e["location"]["y"].get<int>()};
        EXPECT_TRUE(seen.insert(cell).second) << e.dump();
    };
    for (const Json& e : doc["puzzlePartsAtHome"]) {
        once(e);
        home.insert({e["location"]["x"].get<int>(), e["location"]["y"].get<int>()});
    }
    for (const Json& e : doc["puzzlePartsMoving"]) {
        if (e["kind"] == 0) once(e);
        for (const Json& c : e["childPuzzleParts"]) once(c);
    }
    return home;
}

class SyncExeTest : public ::testing::Test {
protected:
    void SetUp() override {
        PELLAMO_NEED_ONLINE_ENGINES();
        engines_ = std::make_unique<OnlineEngines>();
    }
    std::filesystem::path Data(const char* device) { return world.dataFolder() / device; }
    // A run of one device's game: online through copy `copy`, or offline (-1).
    std::unique_ptr<PlayerSession> Device(const char* name, int copy) {
        std::vector<std::string> flags;
        if (copy >= 0) flags = {"--online", engines_->ServerUrl(static_cast<size_t>(copy))};
        auto game = std::make_unique<PlayerSession>(Data(name), flags, 3,
                                                    std::string(name) + "-" + std::to_string(++runs_) + "-err.txt");
        EXPECT_TRUE(game->Running());
        game->Wait(1);
        return game;
    }
    // Drags the pieces of `cells` home (edge pieces, which go home anywhere on the outer ring).
    static void PlaceHome(PlayerSession& game, const std::vector<Cell>& cells) {
        for (auto [x, y] : cells) {
            PlayerSession::Piece p;
            ASSERT_TRUE(game.BringIntoView(x, y, p)) << x << "," << y;
            game.DragPiece(p.cx, p.cy, p.hx, p.hy);
            const auto after = game.Pieces();
            const auto* q = PlayerSession::PieceAt(after, x, y);
            ASSERT_TRUE(q && q->Home()) << x << "," << y;
        }
    }
    // From the menu, continues the one started puzzle from My Puzzles.
    static void ContinueStarted(PlayerSession& game) {
        game.OpenView("Button My_Puzzles");
        game.PlayTile(game.Tile([](const Json& t) { return t["category"] != true && t.value("progress", 0) > 0; }), 0);
    }
    static std::string Sync(PlayerSession& game) {
        const Json answer = game.Command("sync");
        EXPECT_EQ(answer["synced"], true) << answer.dump();
        return answer.value("lastSync", Json()).is_string() ? answer["lastSync"].get<std::string>() : "";
    }

    TestWorld world;
    std::unique_ptr<OnlineEngines> engines_;
    int runs_ = 0;
};

TEST_F(SyncExeTest, EditsMadeOfflineOnTwoDevicesMergeWithEveryPieceOnceAndADeletionStays) {
    // Device A starts a puzzle, places two edge pieces and shows its link code.
    std::string code;
    {
        auto a = Device("a", 0);
        a->AcceptTerms();
        a->OpenView("Button Discover");
        a->PlayTile(a->Tile([](const Json& t) { return t["category"] != true && !t.contains("daily"); }), kSide);
        PlaceHome(*a, {{0, 0}, {1, 0}});
        a->Finish(); // the quit path saves
    }
    ASSERT_EQ(SaveFiles(Data("a")).size(), 1u);
    {
        auto a = Device("a", 0);
        const Json answer = a->Command("link code");
        ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
        code = answer["code"];
        EXPECT_TRUE(a->State()["online"]["lastSync"].is_string());
        a->Finish(); // the quit path saves
    }
    // Device B enters it through the other copy and finds the puzzle.
    {
        auto b = Device("b", 1);
        b->AcceptTerms();
        const Json answer = b->Command("link enter " + code);
        ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
        ASSERT_EQ(SaveFiles(Data("b")).size(), 1u);
        EXPECT_EQ(HomeCellsOnce(SaveFiles(Data("b"))[0]), (std::set<Cell>{{0, 0}, {1, 0}}));
        b->Finish(); // the quit path saves
    }
    // Both play on without a server, each placing other pieces.
    for (const auto& [device, cells] :
         {std::pair{"a", std::vector<Cell>{{2, 0}, {3, 0}}}, std::pair{"b", std::vector<Cell>{{0, 1}, {0, 2}}}}) {
        auto game = Device(device, -1);
        ContinueStarted(*game);
        PlaceHome(*game, cells);
        game->Finish(); // the quit path saves
    }
    // Back online: A, then B (whose write is stale and merged), then A takes the merge.
    for (const auto& [device, copy] : {std::pair{"a", 0}, std::pair{"b", 1}, std::pair{"a", 1}}) {
        auto game = Device(device, copy);
        Sync(*game);
        game->Finish(); // the quit path saves
    }
    const std::set<Cell> all{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}};
    for (const char* device : {"a", "b"}) {
        ASSERT_EQ(SaveFiles(Data(device)).size(), 1u) << device;
        EXPECT_EQ(HomeCellsOnce(SaveFiles(Data(device))[0]), all) << device;
    }
    // The merge loads in the game: every piece once, the six at home.
    {
        auto b = Device("b", 1);
        ContinueStarted(*b);
        const auto pieces = b->Pieces();
        ASSERT_EQ(pieces.size(), static_cast<size_t>(kSide * kSide));
        std::set<Cell> cells, home;
        for (const auto& p : pieces) {
            EXPECT_TRUE(cells.insert({p.x, p.y}).second);
            if (p.Home()) home.insert({p.x, p.y});
        }
        EXPECT_EQ(home, all);
        b->Finish(); // the quit path saves
    }

    // A starts the puzzle over (its save and record go) and syncs; B, which has not synced
    // since, plays on offline; when B syncs the puzzle is gone from B too.
    {
        auto a = Device("a", 0);
        a->OpenView("Button My_Puzzles");
        a->Tap(a->Tile([](const Json& t) { return t["category"] != true && t.value("progress", 0) > 0; }), 1.5);
        ASSERT_TRUE(a->WaitForScene("Scene Select Dificulty"));
        a->Tap(a->Named("Start Over"), 1.0);
        a->Command("key back");
        a->Wait(1);
        EXPECT_TRUE(SaveFiles(Data("a")).empty());
        Sync(*a);
        a->Finish(); // the quit path saves
    }
    {
        auto b = Device("b", -1);
        ContinueStarted(*b);
        PlaceHome(*b, {{0, 3}});
        b->Finish(); // the quit path saves
    }
    {
        auto b = Device("b", 1);
        Sync(*b);
        EXPECT_TRUE(SaveFiles(Data("b")).empty());
        b->OpenView("Button My_Puzzles");
        EXPECT_FALSE(
            b->Tile([](const Json& t) { return t["category"] != true && t.value("progress", 0) > 0; }).is_object());
        b->Finish(); // the quit path saves
    }
    EXPECT_EQ(ReadJson(Data("b") / "puzzle_progress.json"), Json::object());
    // The credential is the player's alone on disk.
    EXPECT_EQ(std::filesystem::status(Data("b") / "online_device.json").permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

} // namespace
