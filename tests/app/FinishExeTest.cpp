// The end of a puzzle through the real game, from the first screen: a player accepts the terms by
// a tap, opens a puzzle from one of the menu's views, drags every piece home, skips the
// celebration by a tap and asks for the next puzzle. Next leads on within the view the puzzle came
// from, at the same size, and to the menu when nothing follows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <map>
#include <fstream>
#include <sstream>
#include <string>

#include "app/PlayerSession.h"
#include "support/PhotoFiles.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;
using namespace pellamo::testing;

// Runs the real game through PlayerSession and checks what it reports as JSON: the state's nodes
// and puzzle, the sounds played and the log. A round accepts the terms, picks a tile, plays it at
// a given size, drags the pieces home and waits for the large buttons before tapping one. The
// small helpers carry those steps, and the tests compare the puzzle noted before solving with the
// state after. Tests that loop build their own TestWorld inside the loop, which hides the
// fixture's, so a round begins without the last one's progress. ReadAll gives empty text for a
// file that cannot be opened.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits until the finished board offers its large buttons; answers the Next button.
Json WaitForNextButton(PlayerSession& game) {
    // Sixty looks half a second apart give the celebration up to 30 seconds of game time to end.
    for (int i = 0; i < 60; ++i) {
        const Json next = game.Named("Next Button");
        // The name alone is not enough: a Next button whose third rect number is still 100 or less
        // is waited on, so the caller gets a rect that is ready to be tapped.
        if (next.is_object() && next["rect"][2].get<double>() > 100) return next;
        game.Wait(0.5);
    }
    // Becomes a JSON null, which callers tell from a found button with is_object().
    return nullptr;
}

// GoogleTest builds a new fixture for each test, so two tests do not share a world. Data() and
// Log() speak of the fixture's own world and do not follow a local one declared in a loop.
class FinishExeTest : public ::testing::Test {
protected:
    std::filesystem::path Data() { return world.dataFolder() / "data"; }
    // The log lies beside the data folder, not in it, and is named after it: "data" gives
    // "data-err.txt".
    std::string Log() { return ReadAll(world.dataFolder() / "data-err.txt"); }

    TestWorld world;
};

// Plays one border piece home and leaves with Back: the puzzle is started.
void StartAndLeave(PlayerSession& game) {
    // The bounds on cx pick a piece that can be grabbed without scrolling. The loop stops after
    // one drag, and the My Puzzles test relies on that when it expects exactly one piece home.
    for (const PlayerSession::Piece& p : game.Pieces())
        if (p.x == 0 && p.cx > 50 && p.cx < 1030) {
            game.DragPiece(p.cx, p.cy, p.hx, p.hy);
            break;
        }
    game.Command("key back");
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_TRUE(game.WaitForScene("Main Menu"));
    game.Wait(1);
}

// On a tile, "category" is a flag that is false for a picture; on the state's puzzle it is a name
// such as "MyPhotos". The tile is const, so the key must be there: operator[] cannot add it.
bool IsPuzzle(const Json& t) {
    return t["category"] == false;
}

// Solves the board, waits for the large buttons and taps Next; answers the state after it.
Json SolveAndTapNext(PlayerSession& game) {
    // The exact number is not asked for, because a restored board has pieces home already and
    // needs fewer drags than it has pieces.
    EXPECT_GT(game.SolveBoard(), 0);
    const Json next = WaitForNextButton(game);
    EXPECT_TRUE(next.is_object()) << "the large buttons did not appear";
    if (!next.is_object()) return nullptr;
    game.Tap(next, 1.5);
    // Gives the next scene time to open and its pieces time to settle before the state is read.
    game.Wait(8);
    return game.State();
}

TEST_F(FinishExeTest, NextFromDiscoverTheDailyAndACategoryOpensTheNextPictureOfItsCategoryAtTheSameSize) {
    struct Road {
        const char* name;
        std::function<Json(PlayerSession&)> tile;
    };
    const Road roads[] = {
        {"discover",
         [](PlayerSession& g) { return g.Tile([](const Json& t) { return IsPuzzle(t) && !t.contains("daily"); }); }},
        {"daily", [](PlayerSession& g) { return g.Tile([](const Json& t) { return t.value("daily", false); }); }},
        {"category",
         [](PlayerSession& g) {
             // The function may change the view, so the tile has to be looked up after the
             // category is open.
             g.OpenCategory("Sea");
             return g.Tile(IsPuzzle);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        TestWorld world;
        PlayerSession game(world.dataFolder() / "data");
        ASSERT_TRUE(game.Running());
        game.AcceptTerms();
        const Json tile = road.tile(game);
        game.PlayTile(tile, 4);
        // Noted before solving, since the state names another puzzle once Next has been tapped.
        const Json played = game.State()["puzzle"];
        EXPECT_EQ(played["id"], tile["tile"]["id"]);
        const Json state = SolveAndTapNext(game);
        EXPECT_EQ(state["scene"], "Scene Play");
        EXPECT_NE(state["puzzle"]["id"], played["id"]);
        EXPECT_EQ(state["puzzle"]["category"], played["category"]);
        // The puzzle was opened with 4 pieces a side, so the next one must have 4 × 4 = 16.
        EXPECT_EQ(PlayerSession::PiecesOf(state).size(), 16u) << "the same size";
        // Reads the file by path because Log() would read the fixture's world, where this round's
        // game did not run.
        EXPECT_EQ(ReadAll(world.dataFolder() / "data-err.txt").find("unknown scene"), std::string::npos);
        EXPECT_EQ(game.Command("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
}

TEST_F(FinishExeTest, NextFromMyPuzzlesContinuesTheNextStartedPuzzleAndTheLastLeadsToTheMenu) {
    PlayerSession game(Data());
    ASSERT_TRUE(game.Running());
    game.AcceptTerms();
    game.OpenCategory("Sea");
    const Json first = game.Tile(IsPuzzle);
    game.PlayTile(first, 4);
    StartAndLeave(game);
    // Leaves out the first picture by its id, or the same tile could be picked again. It counts on
    // Back having returned to the Sea view, as the category is not opened a second time.
    const Json second = game.Tile([&](const Json& t) { return IsPuzzle(t) && t["id"] != first["tile"]["id"]; });
    game.PlayTile(second, 4);
    StartAndLeave(game);

    // My Puzzles lists the latest first: the second, then the first.
    game.OpenView("Button My_Puzzles");
    // Size 0 picks none: the puzzle is already started at 4 × 4 and goes on at that size.
    game.PlayTile(game.Tile([&](const Json& t) { return t["id"] == second["tile"]["id"]; }), 0);
    Json state = SolveAndTapNext(game);
    EXPECT_EQ(state["scene"], "Scene Play");
    EXPECT_EQ(state["puzzle"]["id"], first["tile"]["id"]);
    int home = 0;
    // Home() adds one for each piece in place. The one expected is the border piece dragged by
    // StartAndLeave; a board begun again would count 0.
    for (const auto& p : PlayerSession::PiecesOf(state)) home += p.Home();
    EXPECT_EQ(home, 1) << "the started board is restored, not begun again";

    // The first one is the last in progress: its Next leads to the menu.
    state = SolveAndTapNext(game);
    EXPECT_EQ(state["scene"], "Main Menu");
    EXPECT_EQ(Log().find("unknown scene"), std::string::npos);
    EXPECT_EQ(game.Command("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

TEST_F(FinishExeTest, NextFromMyPhotosOpensTheNextPhoto) {
    std::filesystem::create_directories(Data());
    PlayerSession game(Data());
    ASSERT_TRUE(game.Running());
    game.AcceptTerms();
    for (int i = 0; i < 2; ++i) {
        const auto photo = world.dataFolder() / ("photo" + std::to_string(i) + ".jpg");
        // The last colour's blue is 200 for the first photo and 100 for the second, so the two
        // pictures differ. The cast is needed because braces refuse to narrow an int to uint8_t.
        WriteBytes(photo, JpegBytes(HalvesPicture(600, 600, {200, 40, 40, 255},
                                                  {40, 40, static_cast<uint8_t>(200 - i * 100), 255})));
        ASSERT_EQ(game.Command("drop " + photo.string())["ok"], true);
        game.Wait(2);
    }
    game.OpenCategory("MyPhotos");
    const Json photo = game.Tile(IsPuzzle);
    game.PlayTile(photo, 4);
    const Json state = SolveAndTapNext(game);
    EXPECT_EQ(state["scene"], "Scene Play");
    EXPECT_EQ(state["puzzle"]["category"], "MyPhotos");
    // With two photos dropped, a different id can only be the other one.
    EXPECT_NE(state["puzzle"]["id"], photo["tile"]["id"]);
    EXPECT_EQ(game.Command("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

TEST_F(FinishExeTest, APieceLaidOnItsHomeBeforeItsNeighboursLocksInWhenANeighbourGoesHome) {
    for (const int side : {6, 15}) {
        SCOPED_TRACE(side);
        TestWorld world;
        PlayerSession game(world.dataFolder() / "data");
        ASSERT_TRUE(game.Running());
        game.AcceptTerms();
        game.OpenCategory("Sea");
        game.PlayTile(game.Tile(IsPuzzle), side);
        // An inner piece dropped exactly on its home with no placed neighbour stays loose.
        PlayerSession::Piece inner, border;
        // A piece may wait outside the visible part of the tray, above all with 15 × 15 = 225 of
        // them, so it is brought into view and its position filled in before the drag.
        ASSERT_TRUE(game.BringIntoView(1, 1, inner));
        game.DragPiece(inner.cx, inner.cy, inner.hx, inner.hy);
        game.Wait(0.5);
        // Asks the game for its pieces at each call, so the answer is current. The state is
        // returned by value, as the list it comes from is gone when the call ends.
        auto stateOf = [&](int x, int y) { return PlayerSession::PieceAt(game.Pieces(), x, y)->state; };
        ASSERT_NE(stateOf(1, 1), "Home");
        // Its border neighbour goes home: the loose one follows it, heard like a drop.
        game.Command("sounds");
        // Piece (0, 1) shares an edge with (1, 1), and its x of 0 puts it on the border, so it can
        // go home by itself.
        ASSERT_TRUE(game.BringIntoView(0, 1, border));
        game.DragPiece(border.cx, border.cy, border.hx, border.hy);
        game.Wait(1);
        EXPECT_EQ(stateOf(0, 1), "Home");
        EXPECT_EQ(stateOf(1, 1), "Home");
        int homeSounds = 0;
        const Json heard = game.Command("sounds");
        for (const auto& played : heard["played"]) homeSounds += played["id"] == "GoHomeSound";
        // One sound for the border piece that was dropped and one for the inner piece that
        // followed. The count relies on the earlier "sounds" command having taken the older sounds
        // off the list.
        EXPECT_EQ(homeSounds, 2) << heard.dump();
        EXPECT_EQ(game.Command("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
}

// The stars a finish shows, read as they pop in.
int ShownStars(PlayerSession& game) {
    int shown = 0;
    for (int i = 0; i < 20 && shown == 0; ++i) {
        const Json stars = game.Find([](const Json& n) { return n.contains("stars"); });
        if (stars.is_object()) shown = stars["stars"]["shown"];
        if (shown == 0) game.Wait(0.5);
    }
    // The first reading above zero may come while stars are still popping in: a finish worth 2 can
    // show 1. The second reading, two seconds later, is the one that counts; the first is kept in
    // case the stars are gone by then.
    game.Wait(2);
    const Json stars = game.Find([](const Json& n) { return n.contains("stars"); });
    return stars.is_object() ? stars["stars"]["shown"].get<int>() : shown;
}

TEST_F(FinishExeTest, StarsFollowTheSizePlayedAndTheBestStaysOnTheTile) {
    PlayerSession game(Data());
    ASSERT_TRUE(game.Running());
    game.AcceptTerms();
    game.OpenCategory("Sea");
    const Json tile = game.Tile(IsPuzzle);
    const std::string id = tile["tile"]["id"];
    EXPECT_EQ(tile["tile"]["stars"], 0);
    // A 12 × 12 first, then a 4 × 4 of the same picture: the tile keeps the better finish.
    for (const auto& [side, stars] : {std::pair{12, 2}, std::pair{4, 1}}) {
        SCOPED_TRACE(side);
        const Json again = game.Tile([&](const Json& t) { return t["id"] == id; });
        game.PlayTile(again, side);
        // One drag for each piece, 144 and then 16, which also shows that the second game of the
        // same picture starts from an empty board.
        EXPECT_EQ(game.SolveBoard(), side * side);
        EXPECT_EQ(ShownStars(game), stars);
        // The Next button serves as the sign that the large buttons are up; the Menu button is
        // looked up after that, so its rect is the final one.
        const Json menu = WaitForNextButton(game).is_object() ? game.Named("Menu Button") : Json();
        game.Tap(menu, 1.5);
        ASSERT_TRUE(game.WaitForScene("Main Menu"));
        game.Wait(1);
        // Expects 2 in both rounds: the 12 × 12 earns it, and the 4 × 4 with its 1 star must not
        // lower it.
        EXPECT_EQ(game.Tile([&](const Json& t) { return t["id"] == id; })["tile"]["stars"], 2);
    }
    EXPECT_EQ(game.Command("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
    // The record outlives the run.
    PlayerSession later(Data());
    // No AcceptTerms here: this second game opens the same data folder, after the first has
    // finished with it, and the accepted terms are kept there.
    later.Wait(1);
    later.OpenCategory("Sea");
    EXPECT_EQ(later.Tile([&](const Json& t) { return t["id"] == id; })["tile"]["stars"], 2);
    EXPECT_EQ(later.Command("quit")["ok"], true);
    EXPECT_EQ(later.Finish(), 0);
}

// Solves a 4 × 4 opened from Discover; answers when the balloons are up.
void FinishAFourByFour(PlayerSession& game) {
    game.AcceptTerms();
    game.PlayTile(game.Tile([](const Json& t) { return IsPuzzle(t) && !t.contains("daily"); }), 4);
    EXPECT_EQ(game.SolveBoard(), 16);
    // Waits up to 10 seconds of game time and reports nothing if no balloon comes; the caller
    // finds that out when it looks for one to tap.
    for (int i = 0; i < 40 && !game.Named("Balloon").is_object(); ++i) game.Wait(0.25);
}

TEST_F(FinishExeTest, ABalloonOverATopButtonTakesTheTapItself) {
    for (const char* button : {"Save And Leave", "Hint Button"}) {
        SCOPED_TRACE(button);
        TestWorld world;
        PlayerSession game(world.dataFolder() / "data");
        ASSERT_TRUE(game.Running());
        FinishAFourByFour(game);
        const auto [bx, by] = PlayerSession::Centre(game.Named(button));
        // Waits for a balloon whose body rises over the button, then taps there.
        bool tapped = false;
        // Looks every second frame, so 1500 frames make 750 looks, or 25 seconds at the 60 frames
        // a second that the tap below counts by.
        for (int frame = 0; frame < 1500 && !tapped; frame += 2) {
            const Json state = game.State();
            for (const Json& n : state["nodes"]) {
                // A popped balloon can still be among the nodes, and tapping where it was would
                // prove nothing.
                if (!n.contains("balloon") || n["balloon"]["popped"] == true) continue;
                const double cx = n["balloon"]["center"][0], cy = n["balloon"]["center"][1];
                if (std::abs(cx - bx) < 40 && std::abs(cy - by) < 40) {
                    // A finger, held for a tenth of a second as a real tap is.
                    game.Command("sounds");
                    // The finger goes down with no frames asked for since the state was read, so
                    // the balloon is still where it was found. The tap aims at the button's
                    // centre, which lies within 40 of the balloon's on both axes.
                    game.Command(PlayerSession::Line("down 0 %.1f %.1f", bx, by));
                    game.Command("frames 6");
                    game.Command(PlayerSession::Line("up 0 %.1f %.1f", bx, by));
                    tapped = true;
                    break;
                }
            }
            if (!tapped) game.Command("frames 2");
        }
        ASSERT_TRUE(tapped) << "no balloon rose over the button";
        game.Wait(0.3);
        const Json heard = game.Command("sounds");
        const Json state = game.State();
        EXPECT_EQ(state["scene"], "Scene Play");
        int popped = 0;
        // Counts on the popped balloon still being listed, so the state is read soon after the
        // tap.
        for (const Json& n : state["nodes"])
            if (n.contains("balloon")) popped += n["balloon"]["popped"] == true;
        EXPECT_EQ(popped, 1);
        // The quotes are part of the search: it finds a value that is exactly "Button", not a
        // longer name that ends in that word.
        EXPECT_EQ(heard.dump().find("\"Button\""), std::string::npos)
            << "the button under it was pressed: " << heard.dump();
        game.Wait(1.5);
        // Looks at the scene again after a longer wait, because leaving the board takes time and a
        // press on "Save And Leave" might not show in the first reading.
        EXPECT_EQ(game.Scene(), "Scene Play");
        EXPECT_EQ(game.Command("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
}

// The texts of the finish card's lines, by name (empty when the card is not shown).
std::map<std::string, std::string> FinishCardTexts(const Json& state) {
    std::map<std::string, std::string> texts;
    for (const Json& n : state["nodes"]) {
        const std::string path = n["path"];
        // The slashes on both sides match nodes below the card, not the card itself. Lines are
        // keyed by node name, so of two with the same name the later one stays.
        if (path.find("/Finish Card/") != std::string::npos && n.contains("text")) texts[n["name"]] = n["text"];
    }
    return texts;
}

// Popped balloons count too, so 0 means that no balloon node is left at all.
int Balloons(const Json& state) {
    int n = 0;
    for (const Json& node : state["nodes"]) n += node.contains("balloon");
    return n;
}

TEST_F(FinishExeTest, ATapOrBackSkipsTheCelebrationToTheFinishCardAndNextOpensAnotherPuzzle) {
    for (const bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "Back" : "tap");
        TestWorld world;
        PlayerSession game(world.dataFolder() / "data");
        ASSERT_TRUE(game.Running());
        game.AcceptTerms();
        // The two rounds differ in size as well as in the way of skipping, so the size line is
        // checked with "10 × 10 · 100 pieces" and "4 × 4 · 16 pieces".
        const int side = byBack ? 4 : 10;
        game.PlayTile(game.Tile([](const Json& t) { return IsPuzzle(t) && !t.contains("daily"); }), side);
        const Json played = game.State()["puzzle"];
        EXPECT_EQ(game.SolveBoard(), side * side);
        for (int i = 0; i < 40 && Balloons(game.State()) == 0; ++i) game.Wait(0.25);
        // Must hold before the skip: on a board still in play, Back leaves for the menu instead.
        ASSERT_GT(Balloons(game.State()), 0) << "the balloons did not start";
        if (byBack) {
            game.Command("key back");
        } else {
            // Near the bottom corner, where no balloon has risen yet.
            game.TapAt(40, 1880);
        }
        game.Wait(1);
        const Json state = game.State();
        EXPECT_EQ(state["scene"], "Scene Play");
        EXPECT_EQ(Balloons(state), 0);
        const auto card = FinishCardTexts(state);
        // Checks count() first because at() throws on a missing line; an empty text fails the
        // comparison and lets the other checks run.
        EXPECT_EQ(card.count("Title") ? card.at("Title") : "", "Well done!");
        const std::string size = std::to_string(side);
        EXPECT_EQ(card.count("Size") ? card.at("Size") : "",
                  size + " × " + size + " · " + std::to_string(side * side) + " pieces");
        // rfind with position 0 gives 0 just when the text begins with "Time: ". A missing line
        // gives 1, which fails as well.
        EXPECT_EQ(card.count("Time") ? card.at("Time").rfind("Time: ", 0) : 1, 0u);
        // Looked up once, without WaitForNextButton: after a skip the buttons must be there within
        // the one second already waited.
        const Json next = game.Named("Next Button");
        ASSERT_TRUE(next.is_object()) << "the large buttons did not come";
        for (const char* word : {"Finish_Menu", "Finish_Replay", "Finish_Next"})
            EXPECT_TRUE(game.Named(word).is_object()) << word;
        EXPECT_EQ(game.Named("Finish_Next")["text"], "Next");
        // Pictures are kept only when the variable names a folder. The size in the file name keeps
        // the second round from overwriting the first.
        if (const char* keep = std::getenv("PELLAMO_TEST_SHOTS"))
            game.Command(std::string("screenshot ") + keep + "/finish-card-" + size + ".png");
        game.Tap(next, 1.5);
        game.Wait(10);
        const Json after = game.State();
        EXPECT_EQ(after["scene"], "Scene Play");
        EXPECT_NE(after["puzzle"]["id"], played["id"]);
        EXPECT_TRUE(FinishCardTexts(after).empty()) << "the card went with the finished board";
        EXPECT_EQ(game.Command("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
}

} // namespace
