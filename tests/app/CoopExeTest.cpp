// Play together through the real executables: games on different copies of the real game server
// (PostgreSQL, Redis and the copies started as this test's children) share one board.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>
#include <string>

#include "../../server/tests/RoomClient.h"
#include "app/PlayerSession.h"
#include "support/OnlineEngines.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;
using pellamo::test::EventReader;
using pellamo::test::OnlineEngines;

constexpr int kSide = 6;

// A game pointed at the server copies in `urls` (the first one preferred).
std::vector<std::string> OnlineFlag(const std::string& urls) {
    return {"--online", urls};
}

// The server answers in real time, not in game time: polls (a few frames at a time) until the
// node named `name` shows, for at most five seconds.
Json WaitForNode(PlayerSession& game, const std::string& name) {
    for (int i = 0; i < 250; ++i) {
        const Json node = game.Named(name);
        if (node.is_object()) return node;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        game.Command("frames 2");
    }
    return nullptr;
}

// From the menu to the difficulty screen of the first Discover picture at `side`.
void OpenDifficulty(PlayerSession& game, int side) {
    game.AcceptTerms();
    game.OpenView("Button Discover");
    game.Tap(game.Tile([](const Json& t) { return t.contains("id") && t["category"] != true; }), 1.5);
    ASSERT_TRUE(game.WaitForScene("Scene Select Dificulty"));
    if (game.Difficulty()["face"] != "select") game.Tap(game.Named("Start Over"), 1.0);
    game.ChooseSize(side);
}

// Opens a room by the "Play together" button and starts its board; answers the room's code.
std::string OpenRoomByTaps(PlayerSession& game) {
    game.Tap(game.Named("Play Together Button"), 0.1);
    const Json code = WaitForNode(game, "Room Code Text");
    game.Wait(0.5); // the card grows in
    EXPECT_TRUE(code.is_object()) << "the room card did not open";
    if (!code.is_object()) return {};
    game.Tap(game.Named("Start Button"), 0.5);
    EXPECT_TRUE(game.WaitForScene("Scene Play"));
    return code["text"];
}

// Joins by the menu's Join button, typing the code on the card's keypad.
void JoinByTaps(PlayerSession& game, const std::string& code) {
    game.Tap(game.Named("Button Join Room"), 1.0);
    for (const char c : code) game.Tap(game.Named(std::string("Key ") + c), 0.4);
    EXPECT_EQ(game.Named("Room Code Text")["text"], code);
    game.Tap(game.Named("Join Button"), 0.1);
    EXPECT_TRUE(WaitForNode(game, "Board").is_object()) << "the room's board did not open";
}

int HomeCount(PlayerSession& game) {
    int home = 0;
    for (const auto& p : game.Pieces()) home += p.Home();
    return home;
}

// Every piece the room's history placed, with how often.
std::map<int, int> PlacedCounts(const std::vector<EventReader::Event>& events) {
    std::map<int, int> placed;
    for (const auto& e : events)
        if (e.kind == "drop")
            for (const Json& p : e.data["pieces"])
                if (p["placed"] == true) ++placed[p["p"].get<int>()];
    return placed;
}

class CoopExeTest : public ::testing::Test {
protected:
    void SetUp() override {
        PELLAMO_NEED_ONLINE_ENGINES();
        engines_ = std::make_unique<OnlineEngines>();
    }
    std::string Urls(std::size_t first) const {
        return engines_->ServerUrl(first) + "," + engines_->ServerUrl(1 - first);
    }
    TestWorld world;
    std::unique_ptr<OnlineEngines> engines_;
};

TEST_F(CoopExeTest, TwoGamesOnTwoCopiesSolveOneBoardEveryPiecePlacedOnce) {
    PlayerSession ann(world.dataFolder() / "ann", OnlineFlag(Urls(0)));
    PlayerSession bo(world.dataFolder() / "bo", OnlineFlag(Urls(1)), 5);
    OpenDifficulty(ann, kSide);
    const std::string code = OpenRoomByTaps(ann);
    ASSERT_EQ(code.size(), 6u);
    ASSERT_EQ(ann.State()["online"]["room"], code);
    bo.AcceptTerms();
    JoinByTaps(bo, code);
    ann.Wait(7);
    bo.Wait(7);
    EXPECT_EQ(bo.State()["online"]["players"], 2);

    // Turn by turn each drags one piece; each sees the other's pieces arrive.
    int annMoves = 0, boMoves = 0;
    // Both games keep running frames, as real ones do, so what the server sends lands meanwhile.
    for (int turn = 0; turn < 1500; ++turn) {
        PlayerSession& mover = turn % 2 == 0 ? ann : bo;
        PlayerSession& other = turn % 2 == 0 ? bo : ann;
        mover.SolveStep(turn % 2 == 0 ? annMoves : boMoves);
        other.Command("frames 2");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (HomeCount(ann) == kSide * kSide && HomeCount(bo) == kSide * kSide) break;
    }
    EXPECT_EQ(HomeCount(ann), kSide * kSide) << ann.PiecesLeft();
    EXPECT_EQ(HomeCount(bo), kSide * kSide) << bo.PiecesLeft();
    EXPECT_GT(annMoves, 3);
    EXPECT_GT(boMoves, 3);

    // The room's own history, read from the start by a watcher on the second copy, once the
    // games' last ops are through (a game paced by the rate limit sends them on its frames).
    const auto watcher = pellamo::test::Player::Join(engines_->ServerUrl(1), code, "Watcher");
    ASSERT_FALSE(watcher.roomId.empty());
    bool finished = false;
    for (int i = 0; i < 200 && !finished; ++i) {
        ann.Command("frames 3");
        bo.Command("frames 3");
        finished = watcher.Snapshot().body["room"]["finishedAtMs"].is_number();
        if (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_TRUE(finished) << "the room did not finish";
    EventReader history(engines_->ServerUrl(1), watcher);
    ASSERT_TRUE(history.WaitFor([](const auto& events) {
        return std::any_of(events.begin(), events.end(), [](const auto& e) { return e.kind == "finish"; });
    }));
    const auto placed = PlacedCounts(history.Events());
    EXPECT_EQ(placed.size(), static_cast<std::size_t>(kSide * kSide));
    for (const auto& [piece, count] : placed) EXPECT_EQ(count, 1) << "piece " << piece;
}

} // namespace
