// The compared daily in two real games on two server copies: both get the same board, each
// solves it by drags, and the leaderboard follows the times the server measured, not the games'.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/PlayerSession.h"
#include "support/OnlineEngines.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;
using pellamo::test::OnlineEngines;

TEST(DailyExeTest, TwoPlayersSolveTheDailyAndTheBoardOrdersThemByTheServersTimes) {
    PELLAMO_NEED_ONLINE_ENGINES();
    // Drags here are quicker than a player's: the limits are raised so no op waits.
    OnlineEngines::Options options;
    options.serverArgs = {"--limit-scale", "10"};
    OnlineEngines engines(options);
    TestWorld world;
    auto start = [&](const char* name, size_t copy) {
        auto game = std::make_unique<PlayerSession>(world.dataFolder() / name,
                                                    std::vector<std::string>{"--online", engines.ServerUrl(copy)});
        EXPECT_TRUE(game->Running());
        game->AcceptTerms();
        const Json answer = game->Command("daily start");
        EXPECT_EQ(answer["ok"], true) << answer.dump();
        EXPECT_TRUE(game->WaitForScene("Scene Play"));
        game->Wait(7); // the drop-down into the trays
        return game;
    };
    auto quick = start("quick", 0);
    auto slow = start("slow", 1);
    ASSERT_EQ(quick->Pieces().size(), 64u);
    ASSERT_EQ(slow->Pieces().size(), 64u);
    EXPECT_EQ(quick->State()["puzzle"]["id"], slow->State()["puzzle"]["id"]);

    // The slow player takes a first piece, then pauses in real time; the game time they spend
    // is the same as the quick one's, so only the server's clock tells them apart.
    {
        PlayerSession::Piece p;
        ASSERT_TRUE(slow->BringIntoView(0, 0, p));
        slow->DragPiece(p.cx, p.cy, p.hx, p.hy);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
    // Each drag waits a moment of real time, as a player's would, so its grab's answer is back.
    auto solve = [](PlayerSession& game) {
        int moves = 0;
        for (int step = 0; step < 400 && game.SolveStep(moves); ++step)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(game.PiecesLeft(), "");
    };
    solve(*quick);
    solve(*slow);
    Json board;
    for (PlayerSession* game : {quick.get(), slow.get()}) {
        Json answer;
        answer = game->Command("daily finish"); // waits while the board's last ops go up
        ASSERT_EQ(answer["ok"], true) << answer.dump();
        EXPECT_TRUE(std::regex_match(
            answer["share"].get<std::string>(),
            std::regex("Pellamo daily \\d{4}-\\d{2}-\\d{2} \xC2\xB7 8 \xC3\x97 8 \xC2\xB7 \\d\\d:\\d\\d")))
            << answer["share"];
    }
    board = quick->Command("daily board")["board"];
    ASSERT_EQ(board["top"].size(), 2u) << board.dump();
    EXPECT_EQ(board["top"][0]["you"], true);
    EXPECT_EQ(board["you"]["rank"], 1);
    EXPECT_GE(board["top"][1]["timeMs"].get<long long>() - board["top"][0]["timeMs"].get<long long>(), 1000);
    EXPECT_EQ(slow->Command("daily board")["board"]["you"]["rank"], 2);
}

// The text of the first active node named `name` ("" when none shows).
std::string TextOf(PlayerSession& game, const std::string& name) {
    const Json node = game.Named(name);
    return node.is_object() && node.contains("text") ? node["text"].get<std::string>() : std::string();
}

TEST(DailyExeTest, APlayerTapsTheDailyTileSolvesItAndSeesTheLeaderboardWithTheirRankAndShareText) {
    PELLAMO_NEED_ONLINE_ENGINES();
    OnlineEngines::Options options;
    options.serverArgs = {"--limit-scale", "10"};
    OnlineEngines engines(options);
    TestWorld world;
    PlayerSession game(world.dataFolder() / "player", {"--online", engines.ServerUrl(0)});
    ASSERT_TRUE(game.Running());
    game.AcceptTerms();
    game.Tap(game.Tile([](const Json& t) { return t.contains("daily"); }), 1.0);
    ASSERT_TRUE(game.WaitForScene("Scene Play")) << "the daily tile did not open the daily's board";
    game.Wait(7);
    ASSERT_EQ(game.Pieces().size(), 64u) << "the server's daily is 8 x 8";
    EXPECT_EQ(game.State()["online"]["connected"], true);

    int moves = 0;
    for (int step = 0; step < 400 && game.SolveStep(moves); ++step)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(game.PiecesLeft(), "");
    Json button;
    for (int i = 0; i < 60 && !button.is_object(); ++i) {
        game.TapAt(40, 1880); // skips the celebration, as a tap beside the balloons does
        game.Wait(0.5);
        button = game.Named("Leaderboard Button");
    }
    ASSERT_TRUE(button.is_object()) << "the finish card has no leaderboard button";
    const char* keep = std::getenv("PELLAMO_TEST_SHOTS");
    if (keep) game.Command(std::string("screenshot ") + keep + "/daily-finish.png");
    game.Tap(button, 1.0);
    std::string rank;
    // The board's last ops go up one at a time, in real time: the card fills once the server timed them.
    for (int i = 0; i < 100 && rank.rfind("Your rank: ", 0) != 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        game.Wait(0.1);
        rank = TextOf(game, "Board Rank");
    }
    EXPECT_TRUE(std::regex_match(rank, std::regex("Your rank: 1 \xC2\xB7 \\d\\d:\\d\\d"))) << rank;
    const std::string share = TextOf(game, "Share Text");
    EXPECT_TRUE(std::regex_match(
        share, std::regex("Pellamo daily \\d{4}-\\d{2}-\\d{2} \xC2\xB7 8 \xC3\x97 8 \xC2\xB7 \\d\\d:\\d\\d")))
        << share;
    EXPECT_EQ(share.substr(share.size() - 5), rank.substr(rank.size() - 5)) << "the shared time is the ranked one";
    const Json cardTime = game.Find(
        [](const Json& n) { return n["path"].get<std::string>().find("Finish Card/Time") != std::string::npos; });
    ASSERT_TRUE(cardTime.is_object());
    EXPECT_EQ(cardTime["text"], "Time: " + rank.substr(rank.size() - 5)) << "the finish card shows the server's time";
    const Json row = game.Named("Board Row 1");
    ASSERT_TRUE(row.is_object()) << "the best runs are not listed";
    const Json name = game.Find(
        [](const Json& n) { return n["path"].get<std::string>().find("Board Row 1/Name") != std::string::npos; });
    EXPECT_EQ(name.value("text", ""), "You") << "the player's own row";
    if (keep) game.Command(std::string("screenshot ") + keep + "/daily-board.png");
    game.Tap(game.Named("Share Button"), 0.5);
    EXPECT_EQ(game.Command("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

// A server that does not answer: the tap says so and still gives today's picture, on a board of
// the player's own by the difficulty screen, as the daily is offline.
TEST(DailyExeTest, WithTheServerAwayTheDailyTileOpensTodaysPictureAsOffline) {
    TestWorld world;
    PlayerSession game(world.dataFolder() / "player", {"--online", "http://127.0.0.1:1"});
    ASSERT_TRUE(game.Running());
    game.AcceptTerms();
    const Json tile = game.Tile([](const Json& t) { return t.contains("daily"); });
    ASSERT_TRUE(tile.is_object());
    game.Tap(tile, 0.1);
    // The refused connection is answered on a thread in real time: let real time pass while the
    // game's fixed clock waits for it, and keep what the toast said.
    std::string toast;
    for (int i = 0; i < 200 && game.Scene() != "Scene Select Dificulty"; ++i) {
        if (const std::string said = TextOf(game, "Toast Text"); !said.empty()) toast = said;
        game.Wait(0.05);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (const std::string said = TextOf(game, "Toast Text"); !said.empty()) toast = said;
    EXPECT_EQ(toast, "The game server cannot be reached");
    ASSERT_TRUE(game.WaitForScene("Scene Select Dificulty")) << game.Scene();
    EXPECT_EQ(game.State()["puzzle"]["id"], tile["tile"]["id"]);
    EXPECT_EQ(game.Command("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

} // namespace
