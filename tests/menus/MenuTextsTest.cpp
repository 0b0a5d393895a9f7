// The menu's texts: every label token is in tools/localization/ui_menu.json in all seven
// languages, and the labels show them (Cyrillic and Hangul included).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "menus/MenuFixture.h"
#include "platform/ui/Text.h"
#include "shell/LocalizeText.h"
#include "shell/MyLang.h"
#include "shell/TextTruncator.h"

namespace pellamo::testing {
namespace {

const char* const kLanguages[] = {"en", "ru", "de", "fr", "es", "pt", "ko"};

nlohmann::json Fragment(const char* name = "ui_menu.json") {
    std::ifstream in(std::string(PELLAMO_ASSETS_DIR) + "/../tools/localization/" + name);
    return nlohmann::json::parse(in);
}

class MenuTextsTest : public MenuFixture {
protected:
    // Chooses the game's language, as the language menu does.
    static void UseLanguage(const std::string& language) { MyLang::SetLanguage(MyLang::StringToLangCode(language)); }
    std::string Caption(const char* token) {
        return Control()
            .node()
            .root()
            .Find(std::string("Large Buttons/Button ") + token + "/" + token)
            ->GetComponent<platform::Text>()
            ->text();
    }
    nlohmann::json fragment = Fragment();
};

TEST_F(MenuTextsTest, EveryMenuLabelHasItsTextInAllSevenLanguages) {
    EXPECT_EQ(fragment["section"], "UI");
    for (const auto& [token, texts] : fragment["values"].items())
        for (const char* language : kLanguages) {
            ASSERT_TRUE(texts.contains(language)) << token << " " << language;
            EXPECT_FALSE(texts[language].get<std::string>().empty()) << token << " " << language;
        }
    LoadMenuScene();
    for (const char* token : {"Discover", "Category", "My_Puzzles", "Start_Puzzle_Message"})
        EXPECT_TRUE(fragment["values"].contains(token)) << token;
    // The terms dialog over the menu keeps its texts with the other services' texts.
    // So does the puzzle of the day's badge with the other daily texts.
    const nlohmann::json services = Fragment("ui_services.json");
    const nlohmann::json daily = Fragment("ui_daily.json");
    for (auto* label : Control().node().root().GetComponentsInChildren<LocalizeText>(true)) {
        const std::string token = label->key.empty() ? label->node().name() : label->key;
        EXPECT_TRUE(fragment["values"].contains(token) || services["values"].contains(token) ||
                    daily["values"].contains(token))
            << token;
    }
}

TEST_F(MenuTextsTest, LabelsShowTheCurrentLanguage) {
    for (const char* language : {"ru", "ko"}) {
        UseLanguage(language);
        LoadMenuScene();
        const auto& values = fragment["values"];
        EXPECT_EQ(Control().labelHeader->originalText, values["Discover"][language]);
        EXPECT_EQ(Caption("My_Puzzles"), values["My_Puzzles"][language]);
        Switch(MenuState::MyPuzzles);
        EXPECT_EQ(Control().Start_Puzzle_Message->Find("Start_Puzzle_Message")->GetComponent<platform::Text>()->text(),
                  values["Start_Puzzle_Message"][language]);
        // To look at the scripts: PELLAMO_TEST_SHOTS=<folder> keeps a picture per language.
        if (const char* keep = std::getenv("PELLAMO_TEST_SHOTS")) {
            EXPECT_TRUE(world.Screenshot(std::filesystem::path(keep) / (std::string("menu_") + language + ".png")));
        }
        PellamoMenuControl::menuState() = MenuState::Discover;
    }
}

} // namespace
} // namespace pellamo::testing
