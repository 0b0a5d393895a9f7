// The shipped localisation table: complete in every language, and holding every token the game's
// scenes and code ask for. Also the settings screen's language menu, driven by taps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "catalogue/PuzzleLevels.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "scenes/SceneRegistry.h"
#include "shell/LocalizeComponent.h"
#include "shell/LocalizeCountedText.h"
#include "shell/MyLang.h"
#include "shell/MyLocalization.h"
#include "shell/PluralRules.h"
#include "support/TestWorld.h"

using namespace pellamo;

namespace {

// Tokens code asks for by name, outside any scene's labels.
const char* const kRunTimeTokens[] = {
    "PressAgainToExit",
    "HeaderFont",
    "VERSION_NO",
    "Image_Author",
    "License",
    "Link",
    "en",
    "ru",
    "de",
    "fr",
    "es",
    "pt",
    "ko",
    "zero",
    "one",
    "two",
    "three",
    "four",
    "five",
    "six",
    "seven",
    "eight",
    "nine",
    "???",
    "Credits_Title",
    "Credits_Intro",
    "Credits_Pictures",
    "Credits_Music",
    "Credits_Fonts",
};

// Fixture for the table checks. Each test starts from an English game and either inspects the
// loaded dictionary directly or loads a scene and reads its labels. Tests may switch language
// freely, because SetUp sets it again before the next one.
class LocalizationTableTest : public WorldTest {
protected:
    void SetUp() override {
        // The preference is written before Init runs, so the tests start in English whatever
        // language was stored; the settings test relies on this when it expects the title
        // "Settings".
        platform::Prefs::SetString(MyLang::kLanguageKey, "en");
        MyLang::Init();
    }
    const MyLocalization::Dict& dict() { return MyLocalization::Instance().localizationDict(); }
    // True when `token` has a text in every language of `section`.
    bool Everywhere(const std::string& section, const std::string& token) {
        auto s = dict().find(section);
        // The loop below visits just the languages that are present, so a section lacking a whole
        // language would pass it unnoticed. The size check catches that, and an unknown section
        // also gives false.
        if (s == dict().end() || s->second.size() != kAllLangCodes.size()) return false;
        for (const auto& [lang, tokens] : s->second)
            if (!tokens.contains(token)) return false;
        return true;
    }
};

// A language's tokens with each counted token's forms ("Pieces#one", "Pieces#few") folded into
// its name, and the categories found per counted token.
struct FoldedTokens {
    std::set<std::string> names;
    // Holds counted tokens only: the key is the name before '#', the value the set of endings
    // after it.
    std::map<std::string, std::set<std::string>> forms;
};

// Languages need different numbers of plural forms, so their raw token lists can't be compared.
// Folding makes them comparable: "Pieces#one" and "Pieces#few" give the single name "Pieces" and
// the forms {"one", "few"}, while "License" is just a name.
FoldedTokens Fold(const std::map<std::string, std::string, std::less<>>& tokens) {
    FoldedTokens folded;
    for (const auto& [token, value] : tokens) {
        const auto hash = token.find('#');
        // A token that begins with '#' has no name in front of it, so it is kept whole as a plain
        // token and not filed under an empty name.
        if (hash == std::string::npos || hash == 0) {
            folded.names.insert(token);
            continue;
        }
        folded.names.insert(token.substr(0, hash));
        folded.forms[token.substr(0, hash)].insert(token.substr(hash + 1));
    }
    return folded;
}

// Splits the language's space-separated category list into a set, so that it can be compared with
// FoldedTokens::forms regardless of order.
std::set<std::string> CategorySet(LangCode lang) {
    std::set<std::string> categories;
    std::istringstream words{std::string(PluralRules::CategoriesOf(lang))};
    for (std::string word; words >> word;) categories.insert(word);
    return categories;
}

TEST_F(LocalizationTableTest, EverySectionHasEveryTokenInAllSevenLanguages) {
    for (const char* section : {"UI", "Puzzles", "Animals"}) {
        ASSERT_TRUE(dict().contains(section)) << section;
        const auto& languages = dict().find(section)->second;
        ASSERT_EQ(languages.size(), kAllLangCodes.size()) << section;
        // English is the yardstick. Names are compared as whole sets, so a token missing from
        // another language fails and so does one that exists there but not in English.
        const FoldedTokens english = Fold(languages.at(LangCode::en));
        for (const auto& [lang, tokens] : languages) {
            FoldedTokens folded = Fold(tokens);
            EXPECT_EQ(folded.names, english.names) << section << " " << LangCodeName(lang) << " differs from en";
            // Walking English's counted tokens means a language that has the name only as a plain
            // token is caught too: operator[] then yields an empty set, which differs from the
            // required categories. That lookup may insert, which is why folded isn't const.
            for (const auto& [token, unused] : english.forms)
                EXPECT_EQ(folded.forms[token], CategorySet(lang))
                    << section << "/" << token << " needs each plural form of " << LangCodeName(lang);
            for (const auto& [token, value] : tokens) {
                EXPECT_FALSE(value.empty()) << section << "/" << token << " in " << LangCodeName(lang);
                // A text that is only its own token between hashes, such as "#License#" for
                // License, doesn't count as a translation.
                EXPECT_NE(value, "#" + token + "#") << section << "/" << token << " in " << LangCodeName(lang);
            }
        }
    }
}

TEST_F(LocalizationTableTest, CountedNounsTakeTheFormTheirNumberNeeds) {
    struct Case {
        long long n;
        const char* ru;
        const char* en;
        const char* fr;
        const char* pt;
    };
    // The numbers sit on the edges of the rules. Russian goes by the last digit, except for the
    // teens: 21 takes the form of 1 and 22 that of 2, but 11, 111 and 112 take the form of 5.
    // French treats 0 as singular, where English and Portuguese use the plural.
    const Case cases[] = {
        {1, "деталь", "piece", "pièce", "peça"},       {2, "детали", "pieces", "pièces", "peças"},
        {5, "деталей", "pieces", "pièces", "peças"},   {11, "деталей", "pieces", "pièces", "peças"},
        {21, "деталь", "pieces", "pièces", "peças"},   {22, "детали", "pieces", "pièces", "peças"},
        {25, "деталей", "pieces", "pièces", "peças"},  {64, "детали", "pieces", "pièces", "peças"},
        {100, "деталей", "pieces", "pièces", "peças"}, {144, "детали", "pieces", "pièces", "peças"},
        {900, "деталей", "pieces", "pièces", "peças"}, {111, "деталей", "pieces", "pièces", "peças"},
        {112, "деталей", "pieces", "pièces", "peças"}, {0, "деталей", "pieces", "pièce", "peças"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MyLang::GetCounted("Difficulty_Pieces", c.n, LangCode::ru), c.ru) << c.n;
        EXPECT_EQ(MyLang::GetCounted("Difficulty_Pieces", c.n, LangCode::en), c.en) << c.n;
        EXPECT_EQ(MyLang::GetCounted("Difficulty_Pieces", c.n, LangCode::fr), c.fr) << c.n;
        EXPECT_EQ(MyLang::GetCounted("Difficulty_Pieces", c.n, LangCode::pt), c.pt) << c.n;
        EXPECT_EQ(MyLang::GetCounted("Difficulty_Pieces", c.n, LangCode::ko), "조각") << c.n;
        // For German and Spanish only the chosen category is checked here, not the noun itself.
        for (LangCode lang : {LangCode::de, LangCode::es})
            EXPECT_EQ(PluralRules::CategoryFor(lang, c.n), c.n == 1 ? "one" : "other") << c.n;
    }
    // GetCounted picks the form by the number but leaves the {0} placeholders in the text for its
    // caller to fill.
    EXPECT_EQ(MyLang::GetCounted("Finish_Size", 64, LangCode::ru), "{0} × {0} · 64 детали");
    EXPECT_EQ(MyLang::GetCounted("Finish_Size", 144, LangCode::en), "{0} × {0} · 144 pieces");
    // The log must stay free of missing-token messages through all the lookups above.
    EXPECT_FALSE(world.LogContains("no text for token"));
}

TEST_F(LocalizationTableTest, TheDifficultyPagesNameTheirPiecesInTheFormTheCountTakes) {
    MyLang::SetLanguage(LangCode::ru);
    RegisterScenes(world.scenes());
    world.scenes().LoadSceneImmediate("Scene Select Dificulty");
    world.RunFrames(3);
    platform::Node& canvas = *world.scenes().ActiveScene().roots().front();
    // Finds the noun label under the page named "Size N" and reads its text anew at each call, so
    // the same lambda also sees a later language change. A missing page gives "(no page)", which
    // fails the comparison without dereferencing null.
    const auto noun = [&](int side) {
        const platform::Node* page = nullptr;
        for (auto* text : canvas.GetComponentsInChildren<platform::Text>(true))
            if (text->node().name() == "Difficulty_Pieces" &&
                text->node().parent()->name() == "Size " + std::to_string(side))
                page = &text->node();
        return page ? page->GetComponent<platform::Text>()->text() : std::string("(no page)");
    };
    // The noun agrees with the total number of pieces, not with the side: 8 alone would take
    // "деталей", but 8 × 8 = 64 ends in 4 and takes "детали". Likewise 12 gives 144 and "детали",
    // while 5 gives 25 and "деталей".
    EXPECT_EQ(noun(5), "деталей");
    EXPECT_EQ(noun(8), "детали");
    EXPECT_EQ(noun(10), "деталей");
    EXPECT_EQ(noun(12), "детали");
    // The scene isn't loaded again, so the label already on screen has to change its own text.
    MyLang::SetLanguage(LangCode::en);
    EXPECT_EQ(noun(8), "pieces") << "the form follows the language";
}

TEST_F(LocalizationTableTest, TheTextsKeepEachLanguagesHouseStyle) {
    struct Rule {
        LangCode lang;
        const char* forbidden;
        const char* why;
    };
    // Each entry is a plain, case-sensitive substring that no text of that language may contain.
    // Spaces and cut-off words matter: "touche " leaves "touchez" alone, "alvar" matches both
    // "Salvar" and "salvar", and " :" has an ordinary space, so a no-break space passes.
    const Rule rules[] = {
        {LangCode::en, "License", "British spelling: licence"},
        {LangCode::en, "Color", "British spelling: colour"},
        {LangCode::fr, "'", "one apostrophe: ’"},
        {LangCode::fr, " :", "a no-break space before :"},
        {LangCode::fr, " !", "a no-break space before !"},
        {LangCode::fr, " ?", "a no-break space before ?"},
        {LangCode::fr, " »", "a no-break space before »"},
        {LangCode::fr, "« ", "a no-break space after «"},
        {LangCode::fr, "touche ", "vous throughout"},
        {LangCode::es, "probaste", "Spanish of Spain"},
        {LangCode::pt, "quebra-cabeça", "one word for puzzle: puzzle"},
        {LangCode::pt, "alvar", "European Portuguese: guardar"},
        {LangCode::pt, "arquivo", "European Portuguese: ficheiro"},
        {LangCode::pt, "Configurações", "European Portuguese: Definições"},
        {LangCode::ko, "습니다", "the -어요 register"},
        {LangCode::ko, "플레이", "one word for play: 시작하기"},
    };
    for (const char* section : {"UI", "Puzzles", "Animals"})
        for (const Rule& rule : rules)
            for (const auto& [token, value] : dict().at(section).at(rule.lang))
                EXPECT_EQ(value.find(rule.forbidden), std::string::npos)
                    << section << "/" << token << " in " << LangCodeName(rule.lang) << ": " << rule.why;
    // The two rating tokens must have different wording in Korean.
    EXPECT_NE(MyLang::Get("Rate_Now", LangCode::ko, "UI"), MyLang::Get("Stars_Rate", LangCode::ko, "UI"));
}

TEST_F(LocalizationTableTest, EveryCategoryAndPuzzleHasItsNames) {
    // With an empty catalogue the loops below would check nothing and still pass.
    ASSERT_FALSE(PuzzleLevels::categories().empty());
    for (const auto& category : PuzzleLevels::categories()) {
        EXPECT_TRUE(Everywhere("Puzzles", category.Name)) << category.Name;
        for (const auto& puzzle : PuzzleLevels::GetLevelByCategoryName(category.Name)) {
            EXPECT_TRUE(Everywhere("Puzzles", puzzle.id)) << puzzle.id;
            EXPECT_TRUE(Everywhere("Animals", puzzle.id)) << puzzle.id;
            EXPECT_EQ(puzzle.Name_EN(), puzzle.comment) << "the English title is the catalogue's";
        }
    }
    MyLang::SetLanguage(LangCode::ru);
    EXPECT_EQ(PuzzleLevels::FindPuzzleInfo("2d7cb161-3821-4875-8f12-128c51c02d3b")->PellamoName(), "Божья коровка");
}

TEST_F(LocalizationTableTest, EveryTokenTheScenesAndCodeAskForIsInTheTable) {
    std::set<std::string> asked(std::begin(kRunTimeTokens), std::end(kRunTimeTokens));
    RegisterScenes(world.scenes());
    std::set<std::string> built;
    // The number of scenes isn't known here: the index rises until the log reports one without a
    // scene. The loop has no other end, so this wording must match the logged message. The last
    // pass may collect from a scene already seen, which the sets absorb.
    for (int index = 0; !world.LogContains("no scene with build index"); ++index) {
        world.scenes().LoadScene(index);
        world.RunFrames(3);
        built.insert(world.scenes().ActiveSceneName());
        for (const auto& root : world.scenes().ActiveScene().roots())
            for (auto* c : root->GetComponentsInChildren<LocalizeComponent>(true))
                asked.insert(dynamic_cast<LocalizeCountedText*>(c) ? c->Token() + "#other" : c->Token());
    }
    EXPECT_GE(built.size(), 4u) << "every registered scene was built";
    EXPECT_TRUE(asked.contains("Settings_Title")) << "the scene labels were collected";
    // Counted tokens are looked up in Korean alone, since not every language need have an "other"
    // form under the same rules; the section test compares names and forms across the languages.
    for (const auto& token : asked)
        if (token.ends_with("#other")) EXPECT_TRUE(dict().at("UI").at(LangCode::ko).contains(token)) << token;
        else EXPECT_TRUE(Everywhere("UI", token)) << token;
    EXPECT_FALSE(world.LogContains("no text for token")) << "a scene asked for a token the table lacks";
}

TEST_F(LocalizationTableTest, TheSettingsLanguageMenuSwitchesEveryLabelAndStoresTheChoice) {
    RegisterScenes(world.scenes());
    world.scenes().LoadSceneImmediate("Scene Settings");
    world.RunFrames(2);
    platform::Node& canvas = *world.scenes().ActiveScene().roots().front();
    // These references stay on the live labels, so the checks after the tap show the same widgets
    // changing without a scene reload.
    const auto& title = *canvas.Find("Header/Title")->GetComponent<platform::Text>();
    platform::Node& row = *canvas.Find("Scroll View/Column/Language Card/Language Row");
    const auto& caption = *row.Find("Language_Label")->GetComponent<platform::Text>();
    auto& menu = *row.Find("Language Dropdown")->GetComponent<platform::Dropdown>();
    ASSERT_EQ(menu.options().size(), kAllLangCodes.size());
    EXPECT_EQ(menu.options()[6].text, "한국어");
    EXPECT_TRUE(menu.options()[2].image.Valid()) << "each language shows its flag";
    EXPECT_EQ(menu.value(), 0);
    EXPECT_EQ(title.text(), "Settings");

    // The midpoint of two opposite corners is the centre of the menu, wherever its pivot lies; the
    // tap needs it in screen pixels.
    const auto menuCorners = menu.node().GetWorldCorners();
    const platform::Vector2 menuAt = platform::Screen::WorldToScreen(((menuCorners[0] + menuCorners[2]) * 0.5f).xy());
    world.Tap(-1, menuAt.x, menuAt.y); // the menu, right of the caption
    // The list is searched only once the menu is known to be open.
    ASSERT_TRUE(menu.IsExpanded());
    const platform::Node* german = nullptr;
    for (const auto* item : menu.listRoot()->GetComponentsInChildren<platform::Button>())
        if (item->node().name().find("Deutsch") != std::string::npos) german = &item->node();
    ASSERT_NE(german, nullptr);
    const auto corners = german->GetWorldCorners();
    const platform::Vector2 at = platform::Screen::WorldToScreen(((corners[0] + corners[2]) * 0.5f).xy());
    world.Tap(-1, at.x, at.y);

    EXPECT_FALSE(menu.IsExpanded());
    EXPECT_EQ(MyLang::Language(), LangCode::de);
    EXPECT_EQ(title.text(), "Einstellungen");
    EXPECT_EQ(caption.text(), "Sprache");
    EXPECT_EQ(title.font(), "Comfortaa-Bold.ttf");
    // The choice must also reach the preferences, under the same key that SetUp writes.
    EXPECT_EQ(platform::Prefs::GetString(MyLang::kLanguageKey), "de");
    MyLang::SetLanguage(LangCode::ko);
    EXPECT_EQ(title.text(), "설정");
    EXPECT_EQ(title.font(), "NanumSquareRoundB.ttf") << "Korean headers use the Korean font";
}

TEST_F(LocalizationTableTest, TheShippedTableIsWhatTheFragmentsGenerate) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    // The parent of the assets folder is the source root. This needs PELLAMO_ASSETS_DIR to have no
    // trailing slash, as parent_path would then only strip the slash.
    const std::filesystem::path source = std::filesystem::path(PELLAMO_ASSETS_DIR).parent_path();
    // The script writes into the test's data folder, so the shipped table is left untouched.
    const auto generated = world.dataFolder() / "table.json";
    const std::string command = "python3 '" + (source / "tools" / "make_localization.py").string() + "' '" +
                                (source / "tools" / "localization").string() + "' '" + generated.string() +
                                "' > /dev/null";
    // A failed script stops the test here, before a missing or partial output is compared.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // The match is exact, so key order and whitespace count too. Comparing inside EXPECT_TRUE
    // keeps a failure from printing both tables in full.
    EXPECT_TRUE(read(generated) == read(source / "assets" / "LocalizationData_Pellamo.json"))
        << "a fragment changed without running tools/make_localization.py";
}

} // namespace
