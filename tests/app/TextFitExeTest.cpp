// The first screens in the real game, in languages with long words, portrait and landscape: the
// terms dialog and the settings screen show every caption whole and inside its box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PlayerSession.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;

// The labels of the current screen that break inside a word or lie outside their box.
std::vector<std::string> Misfits(PlayerSession& game) {
    std::vector<std::string> misfits;
    const Json state = game.State();
    for (const Json& n : state["nodes"])
        if (n.contains("textFits") && !n["textFits"].get<bool>())
            misfits.push_back(n["path"].get<std::string>() + ": " + n["text"].get<std::string>());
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

} // namespace
