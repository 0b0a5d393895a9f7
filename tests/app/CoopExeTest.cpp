// Play together through the real executables: games on different copies of the real game server
// (PostgreSQL, Redis and the copies started as this test's children) share one board.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <set>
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

// From the menu to the difficulty screen of the first Discover picture at `side` (with a server
// the daily tile opens the compared daily instead).
void OpenDifficulty(PlayerSession& game, int side) {
    game.AcceptTerms();
    game.OpenView("Button Discover");
    game.Tap(game.Tile([](const Json& t) { return t.contains("id") && t["category"] != true && !t.contains("daily"); }),
             1.5);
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
    for (const char c : code) game.Tap(game.Named(std::string("Key ") + c), 0.8);
    EXPECT_EQ(game.Named("Room Code Text")["text"], code);
    game.Tap(game.Named("Join Button"), 0.1);
    EXPECT_TRUE(WaitForNode(game, "Board").is_object()) << "the room's board did not open";
}

// True once the finished board offers its large buttons.
bool Celebrated(PlayerSession& game) {
    for (int i = 0; i < 60; ++i) {
        const Json next = game.Named("Next Button");
        if (next.is_object() && next["rect"][2].get<double>() > 100) return true;
        game.Wait(0.5);
    }
    return false;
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
    void OpenRoom(PlayerSession& ann, PlayerSession& bo, std::string& code) {
        OpenDifficulty(ann, kSide);
        code = OpenRoomByTaps(ann);
        ASSERT_EQ(code.size(), 6u);
        ASSERT_EQ(ann.State()["online"]["room"], code);
        bo.AcceptTerms();
        JoinByTaps(bo, code);
        ann.Wait(7);
        bo.Wait(7);
        EXPECT_EQ(bo.State()["online"]["players"], 2);
    }
    /// Waits (running both games' frames) until the server has the room finished, then answers
    /// its whole history as a watcher on the second copy reads it.
    std::vector<EventReader::Event> FinishedHistory(PlayerSession& ann, PlayerSession& bo, const std::string& code,
                                                    std::size_t copy) {
        const auto watcher = pellamo::test::Player::Join(engines_->ServerUrl(copy), code, "Watcher");
        EXPECT_FALSE(watcher.roomId.empty());
        bool finished = false;
        for (int i = 0; i < 200 && !finished; ++i) {
            ann.Command("frames 3");
            bo.Command("frames 3");
            const auto snap = watcher.Snapshot(); // at most a few a second: reads are rate-limited too
            finished = snap.status == 200 && snap.body["room"]["finishedAtMs"].is_number();
            if (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        EXPECT_TRUE(finished) << "the room did not finish";
        EventReader history(engines_->ServerUrl(copy), watcher);
        history.WaitFor([](const auto& events) {
            return std::any_of(events.begin(), events.end(), [](const auto& e) { return e.kind == "finish"; });
        });
        return history.Events();
    }
    TestWorld world;
    std::unique_ptr<OnlineEngines> engines_;
};

// Ann opens a room on the first copy, Bo joins it on the second; both boards are laid.
struct Room {
    PlayerSession ann, bo;
    std::string code;
};

// Turn by turn each drags one piece until `done` holds; both games keep running frames, as real
// ones do, so what the server sends lands meanwhile.
void PlayTurns(PlayerSession& ann, PlayerSession& bo, int& annMoves, int& boMoves, const std::function<bool()>& done) {
    for (int turn = 0; turn < 1500 && !done(); ++turn) {
        PlayerSession& mover = turn % 2 == 0 ? ann : bo;
        PlayerSession& other = turn % 2 == 0 ? bo : ann;
        mover.SolveStep(turn % 2 == 0 ? annMoves : boMoves);
        other.Command("frames 2");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool BothSolved(PlayerSession& ann, PlayerSession& bo) {
    return HomeCount(ann) == kSide * kSide && HomeCount(bo) == kSide * kSide;
}

TEST_F(CoopExeTest, TwoGamesOnTwoCopiesSolveOneBoardEveryPiecePlacedOnce) {
    PlayerSession ann(world.dataFolder() / "ann", OnlineFlag(Urls(0)));
    PlayerSession bo(world.dataFolder() / "bo", OnlineFlag(Urls(1)), 5);
    std::string code;
    OpenRoom(ann, bo, code);
    int annMoves = 0, boMoves = 0;
    PlayTurns(ann, bo, annMoves, boMoves, [&] { return BothSolved(ann, bo); });
    EXPECT_EQ(HomeCount(ann), kSide * kSide) << ann.PiecesLeft();
    EXPECT_EQ(HomeCount(bo), kSide * kSide) << bo.PiecesLeft();
    EXPECT_GT(annMoves, 3);
    EXPECT_GT(boMoves, 3);

    const auto placed = PlacedCounts(FinishedHistory(ann, bo, code, 1));
    EXPECT_EQ(placed.size(), static_cast<std::size_t>(kSide * kSide));
    for (const auto& [piece, count] : placed) EXPECT_EQ(count, 1) << "piece " << piece;
    // The finish celebrates on both boards.
    EXPECT_TRUE(Celebrated(ann));
    EXPECT_TRUE(Celebrated(bo));
}

TEST_F(CoopExeTest, ACopyKilledMidGameLeavesBothPlayersCarryingOnThroughTheOther) {
    PlayerSession ann(world.dataFolder() / "ann", OnlineFlag(Urls(0)));
    PlayerSession bo(world.dataFolder() / "bo", OnlineFlag(Urls(1)), 5);
    std::string code;
    OpenRoom(ann, bo, code);
    int annMoves = 0, boMoves = 0;
    PlayTurns(ann, bo, annMoves, boMoves, [&] { return HomeCount(ann) >= 12; });
    engines_->KillServer(0); // Ann's copy goes; her requests and stream move to the second
    PlayTurns(ann, bo, annMoves, boMoves, [&] { return BothSolved(ann, bo); });
    EXPECT_EQ(HomeCount(ann), kSide * kSide) << ann.PiecesLeft();
    EXPECT_EQ(HomeCount(bo), kSide * kSide) << bo.PiecesLeft();
    EXPECT_EQ(ann.State()["online"]["address"], engines_->ServerUrl(1));

    const auto history = FinishedHistory(ann, bo, code, 1);
    const auto placed = PlacedCounts(history);
    EXPECT_EQ(placed.size(), static_cast<std::size_t>(kSide * kSide)) << "an op was lost";
    for (const auto& [piece, count] : placed) EXPECT_EQ(count, 1) << "piece " << piece << " placed twice";
    std::set<std::string> opIds;
    for (const auto& e : history)
        if (e.data.contains("opId")) {
            EXPECT_TRUE(opIds.insert(e.data["opId"].get<std::string>()).second) << "op doubled";
        }
}

TEST_F(CoopExeTest, APlayerWhoLeavesAndJoinsAgainFindsTheBoardWhereTheRoomIs) {
    PlayerSession ann(world.dataFolder() / "ann", OnlineFlag(Urls(0)));
    PlayerSession bo(world.dataFolder() / "bo", OnlineFlag(Urls(1)), 5);
    std::string code;
    OpenRoom(ann, bo, code);
    int annMoves = 0, boMoves = 0;
    PlayTurns(ann, bo, annMoves, boMoves, [&] { return HomeCount(ann) >= 6; });
    ASSERT_TRUE(bo.Command("coop leave")["ok"].get<bool>());
    EXPECT_TRUE(bo.WaitForScene("Main Menu"));
    EXPECT_TRUE(bo.State()["online"]["room"].is_null());
    // Ann plays on alone.
    for (int i = 0; i < 300 && HomeCount(ann) < 14; ++i) ann.SolveStep(annMoves);
    // Ann's last ops reach the server (paced by its rate limit, on her frames).
    const auto watcher = pellamo::test::Player::Join(engines_->ServerUrl(0), code, "Watcher");
    auto placedOnServer = [&] {
        int placed = 0;
        const auto snap = watcher.Snapshot();
        if (snap.status != 200) return -1;
        for (const Json& p : snap.body["pieces"]) placed += p["placed"] == true;
        return placed;
    };
    // Until Ann's board and the server agree (her last ops, paced by the rate limit, go out on her
    // frames; Bo's last one may still be on its way to her).
    int placedByNow = -1;
    for (int i = 0; i < 200 && placedByNow < 0; ++i) { // a loaded machine paces them slower
        ann.Command("frames 3");
        if (const int onServer = placedOnServer(); onServer == HomeCount(ann)) placedByNow = onServer;
        else std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    ASSERT_GT(placedByNow, 0) << "Ann's board and the room did not agree";

    const Json joined = bo.Command("coop join " + code);
    ASSERT_TRUE(joined["ok"].get<bool>()) << joined.dump();
    ASSERT_TRUE(WaitForNode(bo, "Board").is_object())
        << bo.Scene() << " " << bo.State()["dialogs"].dump() << " " << bo.State()["online"].dump();
    bo.Wait(8);
    EXPECT_EQ(HomeCount(bo), placedByNow) << "the board came back as the room has it: " << bo.PiecesLeft();
    EXPECT_EQ(bo.State()["online"]["players"], 3) << "Ann, Bo again and the watcher";
}

} // namespace
