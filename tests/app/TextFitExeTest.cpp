// The real game's screens in every language, portrait and landscape, at each text size: every
// caption shows whole and inside its box, and none is squeezed smaller because its box is too
// low for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/PlayerSession.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;

// The labels of the current screen that break inside a word or lie outside their box, a
// dialog's labels outside the window and headers shortened with an ellipsis; at a larger text size (`percent`) also those squeezed below
// their normal size because their lines are taller than the box.
std::vector<std::string> Misfits(PlayerSession& game, int percent = 100) {
    std::vector<std::string> misfits;
    const Json state = game.State();
    const double width = state["window"][0], height = state["window"][1];
    // A dialog's labels lie inside the window: a card taller than the screen hides its buttons.
    auto inDialog = [&](const std::string& path) {
        for (const Json& d : state["dialogs"])
            if (path.rfind(d["path"].get<std::string>() + "/", 0) == 0) return true;
        return false;
    };
    for (const Json& n : state["nodes"]) {
        if (!n.contains("textFits")) continue;
        const Json& r = n["rect"];
        const double x = r[0], y = r[1], w = r[2], h = r[3];
        if (inDialog(n["path"]) && (x < -0.5 || y < -0.5 || x + w > width + 0.5 || y + h > height + 0.5))
            misfits.push_back(n["path"].get<std::string>() + ": outside the window " + r.dump());
        // A header that shortens what does not fit ends in "..": the screen's own words never do.
        const std::string text = n["text"];
        const Json& types = n["components"];
        if (std::find(types.begin(), types.end(), "TextTruncator") != types.end() && text.size() > 2 &&
            text.compare(text.size() - 2, 2, "..") == 0)
            misfits.push_back(n["path"].get<std::string>() + ": shortened to " + text);
        const bool squeezed =
            percent > 100 && n.value("textSqueezed", false) && n.value("textShrink", 1.0) * percent < 99.0;
        if (!n["textFits"].get<bool>() || squeezed)
            misfits.push_back(n["path"].get<std::string>() + ": " + n["text"].get<std::string>() +
                              (squeezed ? " (squeezed)" : ""));
    }
    return misfits;
}

TEST(TextFitExeTest, TheTermsDialogAndTheSettingsShowEveryCaptionWhole) {
    for (const char* lang : {"ru", "de", "pt", "fr"}) {
        for (const char* window : {"540x960", "960x540"}) {
            SCOPED_TRACE(std::string(lang) + " " + window);
            TestWorld world;
            PlayerSession game(world.dataFolder() / "data", {"--lang", lang, "--window", window});
            game.Wait(1);
            ASSERT_EQ(game.State()["dialogs"].size(), 1u) << "the terms dialog opens on the first start";
            EXPECT_EQ(Misfits(game), std::vector<std::string>{}) << "terms dialog";
            game.Tap(game.Named("Accept Button"), 1.0);
            game.Tap(game.Named("Button Settings"), 2.0);
            ASSERT_EQ(game.Scene(), "Scene Settings");
            EXPECT_EQ(Misfits(game), std::vector<std::string>{}) << "settings";
            EXPECT_EQ(game.Command("quit")["quit"], true);
            EXPECT_EQ(game.Finish(), 0);
        }
    }
}

struct FitCase {
    const char* lang;
    const char* window;
};

// One game a language and orientation: it starts at the largest text size (the terms dialog
// and the finish card are seen there), and walks every screen at each size, chosen by a tap on
// the settings' pills.
class EveryScreenAtEveryTextSize : public ::testing::TestWithParam<FitCase> {
protected:
    // Scrolls the settings until `name` is in the middle part of the window; answers its node.
    Json ScrollTo(const std::string& name) {
        for (int attempt = 0; attempt < 14; ++attempt) {
            const Json node = game->Named(name);
            if (!node.is_object()) return node;
            const double y = PlayerSession::Centre(node).second;
            if (y > 0.2 * height && y < 0.75 * height) return node;
            const double step = y > 0.75 * height ? -0.35 * height : 0.35 * height;
            game->Command(PlayerSession::Line("drag %.1f %.1f %.1f %.1f 20", width / 2, height / 2, width / 2,
                                              height / 2 + step));
            game->Wait(1.0);
        }
        return game->Named(name);
    }

    void Check(const std::string& where) {
        for (const std::string& m : Misfits(*game, percent)) faults.push_back(size + " " + where + ": " + m);
    }

    void Back(const std::string& scene) {
        game->Command("key back");
        game->Wait(1.0);
        if (!scene.empty()) {
            ASSERT_TRUE(game->WaitForScene(scene)) << size << " back to " << scene;
        }
    }

    // The settings screen scrolled from top to bottom, each row that opens a page or a dialog
    // opened, looked at and closed again.
    void WalkSettings() {
        game->Tap(game->Named("Button Settings"), 2.0);
        ASSERT_EQ(game->Scene(), "Scene Settings");
        Check("settings");
        game->Tap(ScrollTo("Credits Button"), 1.5);
        Check("credits");
        Back("Scene Settings");
        for (const char* row : {"Privacy Policy Row", "Terms Row"}) {
            game->Tap(ScrollTo(row), 1.5);
            Check(row);
            Back("Scene Settings");
        }
        game->Tap(ScrollTo("Rate Row"), 1.5);
        Check("rating");
        game->Tap(game->Named("Close Button"), 1.0);
        game->Tap(ScrollTo("Contact Row"), 1.5);
        Check("parental gate");
        Back("");
        Check("settings, about card");
        ScrollTo("Text Size Row");
        Check("settings, accessibility card");
    }

    void ChooseSize(int percent) {
        game->Tap(ScrollTo("Text Size " + std::to_string(percent)), 1.0);
        this->percent = percent;
        size = std::to_string(percent) + "%";
        Check("settings after the choice");
        Back("Main Menu");
    }

    void WalkMenu() {
        for (const char* view : {"Button Category", "Button My_Puzzles", "Button Discover"}) {
            game->OpenView(view);
            Check(view);
        }
    }

    // The first puzzle's difficulty screen, its board, and back to the menu (or, with `solve`,
    // the finish card first).
    void WalkBoard(bool solve) {
        game->Tap(game->Tile([](const Json& t) { return t["category"] == false && !t.contains("daily"); }), 1.5);
        ASSERT_TRUE(game->WaitForScene("Scene Select Dificulty"));
        Check("difficulty");
        for (int i = 0; i < 5 && game->Scene() != "Scene Play"; ++i) game->Tap(game->Named("Continue Button"), 0.75);
        ASSERT_TRUE(game->WaitForScene("Scene Play"));
        game->Wait(4);
        Check("board");
        if (solve) {
            game->SolveBoard();
            game->Wait(12);
            Check("finish card");
        }
        for (int i = 0; i < 3 && game->Scene() != "Main Menu"; ++i) Back("");
        ASSERT_TRUE(game->WaitForScene("Main Menu"));
        game->Wait(1);
    }

    TestWorld world;
    std::unique_ptr<PlayerSession> game;
    double width = 0, height = 0;
    int percent = 150;
    std::string size = "150%";
    std::vector<std::string> faults;
};

TEST_P(EveryScreenAtEveryTextSize, ShowsEveryCaptionWholeInsideItsBox) {
    const FitCase c = GetParam();
    const std::filesystem::path data = world.dataFolder() / "data";
    std::filesystem::create_directories(data);
    // A player in their sixth day with a store page and a mail address, so the rating and the
    // mail rows show.
    std::ofstream(data / "prefs.json") << Json{
        {"TextScale", 150},
        {"RDCNT", 5},
        {"LASTD", 0},
        {"IsAskedForRating", 1},
        {"UserDislikeTheApp", 0},
        {"StorePageUrl", "https://store.test/pellamo-jigsaw"},
        {"ContactMail", "help@pellamo.test"}}.dump();
    game = std::make_unique<PlayerSession>(data, std::vector<std::string>{"--lang", c.lang, "--window", c.window});
    ASSERT_TRUE(game->Running());
    game->Wait(1);
    const Json window = game->State()["window"];
    width = window[0], height = window[1];
    Check("terms dialog");
    game->Tap(game->Named("Accept Button"), 1.0);
    for (int percent : {150, 125, 100}) {
        if (percent != 150) {
            game->Tap(game->Named("Button Settings"), 2.0);
            ChooseSize(percent);
        }
        WalkMenu();
        WalkSettings();
        Back("Main Menu");
        WalkBoard(percent == 150);
    }
    EXPECT_TRUE(faults.empty()) << [&] {
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        return all;
    }();
    EXPECT_EQ(game->Command("quit")["ok"], true);
}

std::string CaseName(const ::testing::TestParamInfo<FitCase>& info) {
    return std::string(info.param.lang) + (std::string(info.param.window) == "540x960" ? "Portrait" : "Landscape");
}

INSTANTIATE_TEST_SUITE_P(TextFitExeTest, EveryScreenAtEveryTextSize,
                         ::testing::Values(FitCase{"en", "540x960"}, FitCase{"en", "960x540"}, FitCase{"ru", "540x960"},
                                           FitCase{"ru", "960x540"}, FitCase{"de", "540x960"}, FitCase{"de", "960x540"},
                                           FitCase{"fr", "540x960"}, FitCase{"fr", "960x540"}, FitCase{"es", "540x960"},
                                           FitCase{"es", "960x540"}, FitCase{"pt", "540x960"}, FitCase{"pt", "960x540"},
                                           FitCase{"ko", "540x960"}, FitCase{"ko", "960x540"}),
                         CaseName);

} // namespace
