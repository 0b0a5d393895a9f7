// The localisation table and its lookups, the language choice at start, and the components that
// put localised texts, fonts and visibility onto elements.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "catalogue/PuzzleLevels.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "platform/sdk/DeviceInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "shell/DisableIfNotRussian.h"
#include "shell/LinkEventHandler.h"
#include "shell/LocalizeImage.h"
#include "shell/LocalizeHeader.h"
#include "shell/LocalizeRichTextWithLinks.h"
#include "shell/LocalizeShowHideObj.h"
#include "shell/LocalizeTextAndAddLevelName.h"
#include "shell/LocalizeText.h"
#include "shell/MyLang.h"
#include "shell/MyLocalization.h"
#include "support/TestWorld.h"

using namespace pellamo;
using nlohmann::ordered_json;

namespace {

// A sheet: {"Name": name, "LanguageList": [{"Language": l, "LocalizedValues": [...]}...]}.
ordered_json Sheet(const std::string& name,
                   std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> langs) {
    // Languages and tokens become array elements, not object keys, so a repeated language or token
    // survives into the JSON. The duplicate cases of the broken-table test depend on that.
    ordered_json lists = ordered_json::array();
    for (const auto& [lang, values] : langs) {
        ordered_json pairs = ordered_json::array();
        // In both calls to push_back each inner brace pair starts with a string, so nlohmann
        // builds an object from them and not a nested array: ("p1", "Bee") becomes {"Token": "p1",
        // "Value": "Bee"}.
        for (const auto& [token, value] : values) pairs.push_back({{"Token", token}, {"Value", value}});
        lists.push_back({{"Language", lang}, {"LocalizedValues", pairs}});
    }
    // Each sheet gets the same id 0, so the sections of a test table differ by their name alone.
    return {{"Name", name}, {"SheetId", 0}, {"LanguageList", lists}};
}

// The vector turns into a JSON array in the order given. The "no sheets" case can't use this
// helper, because it needs the "Sheets" key to be absent and not just empty.
ordered_json Table(std::vector<ordered_json> sheets) {
    return {{"TableId", "test"}, {"Sheets", sheets}};
}

// Takes the language's English name ("Ukrainian"), not a code; the other fields keep their
// defaults. Call it before the language is chosen, or the choice is made from the earlier device
// description.
void SetDeviceLanguage(const std::string& englishName) {
    platform::DeviceDescription d;
    d.languageName = englishName;
    platform::DeviceInfo::Override(d);
}

// A small table in place of the shipped one: "UI" in English and French, "Puzzles" in English.
void UseSmallTable() {
    // The gaps in this table matter: "OnlyEnglish" has no French text and "Puzzles" has no
    // language but English. The test of misses relies on both, so filling them in would break it.
    MyLocalization::Instance().LoadTable(Table({
        Sheet("UI", {{"en", {{"Hello", "Hello"}, {"OnlyEnglish", "Just English"}, {"HeaderFont", "Round-40"}}},
                     {"fr", {{"Hello", "Bonjour"}, {"HeaderFont", "DEFAULT"}}}}),
        Sheet("Puzzles", {{"en", {{"p1", "Bee"}}}}),
    }));
}

// Starts each test in English with the small table loaded. A test that needs other texts calls
// LoadTable again, which replaces the whole table, and does so before it creates the components
// that read it.
class LocalizationTest : public WorldTest {
protected:
    // The order counts. The device language must be known before Init picks a language, and Init
    // loads a table from the resources itself, so the small one has to come after it.
    void SetUp() override {
        SetDeviceLanguage("English");
        MyLang::Init();
        UseSmallTable();
    }
    // A label under a canvas in a fresh scene; answers its node.
    platform::Node& Label(const std::string& name) {
        // The node is made inside the callback and handed out through this pointer. The Text goes
        // on before a test adds its localising component, since those components look for the
        // label on their own node. The node belongs to the scene, so don't keep the reference
        // after building another one.
        platform::Node* made = nullptr;
        world.BuildScene([&](platform::Scene& s) {
            auto& canvas = s.CreateRoot("Canvas");
            canvas.AddComponent<platform::Canvas>();
            made = &canvas.AddChild(name);
            made->AddComponent<platform::Text>();
        });
        return *made;
    }
};

// The small table from SetUp is still loaded when the first case runs. The empty dictionary
// checked after each failure therefore also shows that a failed load drops the earlier content and
// doesn't fall back to it.
TEST_F(LocalizationTest, BrokenTablesFailToLoadAndNameTheFault) {
    const auto en = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>{"en", {{"A", "a"}}};
    // Two cases rest on how language names are read. "EN" collides with "en" because case is
    // ignored, and "klingon" collides because an unknown name is read as English, which the
    // section already has.
    struct Case {
        const char* what;
        ordered_json table;
        const char* message; // part of the error
    } cases[] = {
        {"repeated section", Table({Sheet("UI", {en}), Sheet("UI", {en})}), "section \"UI\" occurs twice"},
        {"repeated language", Table({Sheet("UI", {en, {"EN", {{"B", "b"}}}})}), "occurs twice in section \"UI\""},
        {"repeated token", Table({Sheet("UI", {{"en", {{"A", "a"}, {"A", "b"}}}})}), "token \"A\" occurs twice"},
        {"unknown language after en", Table({Sheet("UI", {en, {"klingon", {{"A", "x"}}}})}),
         "\"klingon\" (en) occurs twice"},
        {"no sheets", ordered_json{{"TableId", "t"}}, "has no \"Sheets\""},
        {"value not a string", ordered_json::parse(R"({"Sheets": [{"Name": "UI", "LanguageList": [{"Language": "en",
                              "LocalizedValues": [{"Token": "A", "Value": 3}]}]}]})"),
         "\"Value\" of a localized value is not a string"},
    };
    for (const auto& c : cases) {
        // LoadTable has to throw LocalizationError. If it returns, ADD_FAILURE records the case
        // and the loop goes on; an exception of another type escapes the catch and fails the whole
        // test.
        try {
            MyLocalization::Instance().LoadTable(c.table);
            ADD_FAILURE() << c.what << " loaded";
        } catch (const LocalizationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_TRUE(MyLocalization::Instance().localizationDict().empty()) << c.what << " left a half-loaded store";
    }
    // An unknown language in a section without English is read as English, with the error logged.
    MyLocalization::Instance().LoadTable(Table({Sheet("UI", {{"xx", {{"A", "a"}}}})}));
    // This is the same mapping to English as in the "klingon" case, but here no English list is
    // present to collide with, so the load succeeds and "A" is found under en.
    EXPECT_TRUE(world.LogContains("StringToLangCode(), language not found: xx"));
    EXPECT_EQ(MyLang::Get("A", LangCode::en, "UI"), "a");
}

TEST_F(LocalizationTest, AMissingTableResourceIsAnErrorNamingIt) {
    try {
        MyLocalization::Instance().LoadLocalizationDictionaries("NoSuchTable");
        ADD_FAILURE() << "loaded";
    } catch (const LocalizationError& e) {
        EXPECT_NE(std::string(e.what()).find("LoadLocalizationDictionaries ERROR, locDataResName == NoSuchTable"),
                  std::string::npos);
    }
    // The game's start sees the same failure when the assets folder has no table at all.
    platform::ResetProcessState();
    // The data folder serves as an assets folder that holds no table. The root is set after the
    // process state is reset, the same order the restart test uses.
    platform::Resources::SetRoot(world.dataFolder().string());
    EXPECT_THROW(MyLang::Init(), LocalizationError);
}

// A miss gives back the token between # signs, so a found "Hello" can be told from a missing one,
// which would read "#Hello#". Three causes end the same way: no such token, no such language in
// the section, and no such section.
TEST_F(LocalizationTest, MissesAnswerTheFramedTokenAndAreLoggedOncePerToken) {
    EXPECT_EQ(MyLang::Get("Hello"), "Hello");
    // The language passed here applies to this one lookup; the current language stays English for
    // the calls that name none.
    EXPECT_EQ(MyLang::Get("Hello", LangCode::fr, "UI"), "Bonjour");
    EXPECT_EQ(MyLang::Get("OnlyEnglish", LangCode::fr, "UI"), "#OnlyEnglish#") << "no fallback to English";
    EXPECT_EQ(MyLang::Get("p1", LangCode::ko, "Puzzles"), "#p1#") << "a language the section lacks";
    EXPECT_EQ(MyLang::Get("p1", "NoSection"), "#p1#");
    EXPECT_EQ(MyLang::Get("Nope"), "#Nope#");
    EXPECT_EQ(MyLang::Get("Nope"), "#Nope#");
    // "Nope" was looked up twice above, yet a single log line is expected, so a label that asks
    // again and again can't flood the log.
    EXPECT_EQ(world.LogCount("no text for token \"Nope\""), 1);
    EXPECT_EQ(world.LogCount("no text for token \"OnlyEnglish\""), 1);
}

TEST(LanguageChoiceTest, StoredChoiceElseDeviceLanguage) {
    // Without a stored choice the device language decides and the result is written back as a
    // code: Ukrainian and Belarusian give "ru", and Japanese, which isn't supported, gives "en". A
    // stored choice wins over the device. It is read without regard to case and left as it was
    // written, so "DE" stays "DE".
    struct Case {
        const char* stored; // nullptr: nothing stored
        const char* device;
        LangCode expected;
        const char* storedAfter;
    } cases[] = {
        {nullptr, "Ukrainian", LangCode::ru, "ru"},     {nullptr, "Belarusian", LangCode::ru, "ru"},
        {nullptr, "Korean", LangCode::ko, "ko"},        {nullptr, "Portuguese", LangCode::pt, "pt"},
        {nullptr, "Japanese", LangCode::en, "en"},      {"DE", "Russian", LangCode::de, "DE"},
        {"klingon", "French", LangCode::en, "klingon"}, // not parsed, not written back
    };
    for (const auto& c : cases) {
        // Each case gets a world of its own, so a language stored by one case can't be taken for a
        // stored choice in the next.
        TestWorld world;
        SetDeviceLanguage(c.device);
        // Must come before Init, which reads the stored value. With a null pointer the key stays
        // absent, which is a different case from an unreadable value: the latter gives English and
        // ignores the French device.
        if (c.stored) platform::Prefs::SetString("Language", c.stored);
        MyLang::Init();
        EXPECT_EQ(MyLang::Language(), c.expected) << c.device;
        EXPECT_EQ(platform::Prefs::GetString("Language"), c.storedAfter) << c.device;
        // The "klingon" case is the only one with a French device, so the device name is enough to
        // pick it out.
        if (std::string(c.device) == "French") {
            EXPECT_TRUE(world.LogContains("StringToLangCode(), language not found: klingon"));
        }
        // These tests don't use the WorldTest fixture, so they shut the engine down themselves
        // while the world still exists.
        world.engine().Shutdown();
    }
}

TEST(LanguageChoiceTest, AUkrainianDeviceStartsInRussianAndALaterStartKeepsTheStoredChoice) {
    TestWorld world;
    SetDeviceLanguage("Ukrainian");
    MyLang::Init();
    EXPECT_EQ(MyLang::CurrentLanguageStr(), "ru");
    // The next start: a fresh process on the same data folder, on a German device now.
    platform::ResetProcessState();
    // The data folder is set again after the reset so that the new process finds the preferences
    // the first one stored.
    world.SetDataFolder(world.dataFolder());
    platform::Resources::SetRoot(PELLAMO_ASSETS_DIR);
    SetDeviceLanguage("German");
    // Init isn't called after the restart: asking for the language is enough to read the stored
    // "ru", and the German device has no say.
    EXPECT_EQ(MyLang::Language(), LangCode::ru);
    // The process state is reset right after this call with no shutdown in between, so French can
    // survive only if SetLanguage itself wrote it out.
    MyLang::SetLanguage(LangCode::fr);
    platform::ResetProcessState();
    world.SetDataFolder(world.dataFolder());
    platform::Resources::SetRoot(PELLAMO_ASSETS_DIR);
    EXPECT_EQ(MyLang::Language(), LangCode::fr) << "a choice from the menu is on disk at once";
    world.engine().Shutdown();
}

TEST_F(LocalizationTest, ALabelFollowsLanguageChangesAndCatchesUpWhenEnabledAgain) {
    platform::Node& node = Label("Hello");
    // Adding the component fills in the text at once, with no frame run in between.
    auto& label = node.AddComponent<LocalizeText>();
    auto& text = *node.GetComponent<platform::Text>();
    EXPECT_EQ(text.text(), "Hello") << "the node's name is the token";
    int changes = 0;
    auto counting = MyLocalization::Instance().OnLanguageChanged().Subscribe([&] { ++changes; });
    MyLang::SetLanguage(LangCode::fr);
    EXPECT_EQ(text.text(), "Bonjour");
    // The count stays at 1 after two calls, because a language equal to the current one raises no
    // event.
    MyLang::SetLanguage(LangCode::fr);
    EXPECT_EQ(changes, 1) << "setting the current language again announces nothing";
    EXPECT_EQ(platform::Prefs::GetString("Language"), "fr");

    // Changing the key refreshes the label straight away. The language is French here, for which
    // this token has no text, so the framed token appears.
    label.SetKey("OnlyEnglish");
    EXPECT_EQ(text.text(), "#OnlyEnglish#");
    // The label is inactive while the language changes. On activation it compares the language it
    // last applied, kept in mLanguage, with the current one and updates because fr and en differ.
    node.SetActive(false);
    MyLang::SetLanguage(LangCode::en);
    node.SetActive(true);
    EXPECT_EQ(text.text(), "Just English");
    EXPECT_EQ(label.mLanguage, LangCode::en);
    // mLanguage already equals the current language now, so switching the node off and on leaves
    // the text alone. A refresh on each activation would bring back "Just English".
    text.SetText("changed by hand");
    node.SetActive(false);
    node.SetActive(true);
    EXPECT_EQ(text.text(), "changed by hand") << "an applied language is not applied again";
}

TEST_F(LocalizationTest, HeaderFontValuesSelectFontAndSize) {
    // The first entry doubles as the default: "default" in any case and values that can't be
    // resolved select it together with its own size 50.
    const std::vector<HeaderFont> fonts = {{"Sans", "NotoSans-Bold.ttf", 50}, {"Round", "Comfortaa-Bold.ttf", 60}};
    // A value is a font name with an optional "-size". Spaces around both parts are dropped, and
    // font names are matched with case, so "round" isn't found. Without a size the entry's own is
    // used ("Round" gives 60), while a size that isn't a number gives 0 with the named font kept.
    struct Case {
        const char* value;
        int font, size;
        const char* logged; // nullptr: nothing
    } cases[] = {
        {" default ", 0, 50, nullptr},
        {"Round", 1, 60, nullptr},
        {"Round-44", 1, 44, nullptr},
        {" Round - 44 ", 1, 44, nullptr},
        {"Round-big", 1, 0, nullptr},
        {"Square-44", 0, 50, "* Font not found: Square"},
        {"Round-44-2", 0, 50, "* Invalid font name"},
        {"round", 0, 50, "* Font not found: round"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a "Font not found" message left by an earlier value can't
        // satisfy a later check.
        world.log().Clear();
        const auto choice = LocalizeHeader::ChooseFont(c.value, fonts);
        EXPECT_EQ(choice.font, c.font) << c.value;
        EXPECT_EQ(choice.size, c.size) << c.value;
        if (c.logged) {
            EXPECT_TRUE(world.LogContains(c.logged)) << c.value;
        }
    }
    // All three products are exact halves, where rounding modes differ: 67.5 gives 68, 22.5 gives
    // 22 and 23.5 gives 24. Rounding halves up would turn the second into 23.
    EXPECT_EQ(LocalizeHeader::ScaledSize(1.5f, 45), 68);
    EXPECT_EQ(LocalizeHeader::ScaledSize(0.5f, 45), 22) << "a half goes to the even neighbour";
    EXPECT_EQ(LocalizeHeader::ScaledSize(0.5f, 47), 24);
}

TEST_F(LocalizationTest, AHeaderShowsTwoLinesInTheLanguagesFontAtItsScaledSize) {
    MyLocalization::Instance().LoadTable(Table(
        {Sheet("UI", {{"en", {{"Title1_Pellamo", "Jigsaw"}, {"Title2_Pellamo", "Puzzles"}, {"HeaderFont", "Round-40"}}},
                      {"ko", {{"Title1_Pellamo", "직소"}, {"Title2_Pellamo", "퍼즐"}, {"HeaderFont", "DEFAULT"}}}})}));
    platform::Node& node = Label("Title");
    auto& header = node.AddComponent<LocalizeHeader>();
    header.fonts = {{"Korean", "NanumSquareRoundB.ttf", 70}, {"Round", "Comfortaa-Bold.ttf", 60}};
    header.fontScale = 1.5f;
    // Called once fonts and fontScale are in place, so that the header is built from them; they
    // are assigned only after the component has been added.
    header.SetKey("");
    const auto& text = *node.GetComponent<platform::Text>();
    EXPECT_EQ(text.text(), "Jigsaw\nPuzzles");
    EXPECT_EQ(text.font(), "Comfortaa-Bold.ttf");
    // This is the 40 from "Round-40" times 1.5, and only by chance the same number as the size in
    // the font entry. Using the entry's 60 would give 90.
    EXPECT_EQ(text.fontSize(), 60);
    MyLang::SetLanguage(LangCode::ko);
    EXPECT_EQ(text.text(), "직소\n퍼즐");
    EXPECT_EQ(text.font(), "NanumSquareRoundB.ttf");
    // "DEFAULT" names no size, so the 70 of the first font entry is scaled: 70 * 1.5 = 105.
    EXPECT_EQ(text.fontSize(), 105);
}

TEST(LinkStyleTest, LinkTextsAreWrappedAndTheTagsKept) {
    // The link's inner text takes the place of {0}, and the result goes between the unchanged link
    // tags.
    const std::string style = "<color=#3366cc><u>{0}</u></color>";
    // The third case has two identical links and expects each to be wrapped once; replacing every
    // occurrence of the text for each link found would wrap them twice. A link without its end tag
    // or closing quote leaves the value as it was.
    struct Case {
        const char* value;
        const char* styled;
    } cases[] = {
        {"Read the <link=\"terms\">terms</link>.",
         "Read the <link=\"terms\"><color=#3366cc><u>terms</u></color></link>."},
        {"<link=\"a\">x</link> and <link=\"b\">y</link>",
         "<link=\"a\"><color=#3366cc><u>x</u></color></link> and <link=\"b\"><color=#3366cc><u>y</u></color></link>"},
        {"<link=\"a\">x</link> twice <link=\"a\">x</link>",
         "<link=\"a\"><color=#3366cc><u>x</u></color></link> twice <link=\"a\"><color=#3366cc><u>x</u></color></link>"},
        {"Open <link=\"terms\">terms without end", "Open <link=\"terms\">terms without end"},
        {"<link=\"broken>x</link>", "<link=\"broken>x</link>"},
        {"no links at all", "no links at all"},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalizeRichTextWithLinks::StyleLinks(c.value, style), c.styled) << c.value;
}

TEST_F(LocalizationTest, ShowHideAndRussianOnlyElements) {
    for (const char* value : {"yes", " YES \t", "Yes"}) EXPECT_TRUE(LocalizeShowHideObj::IsShown(value)) << value;
    // "#Offer#" is what a lookup answers for a missing token, so an element without a table entry
    // is hidden. Only outer white space is ignored, which is why "y e s" doesn't count as yes.
    for (const char* value : {"", "no", "#Offer#", "yess", "y e s"})
        EXPECT_FALSE(LocalizeShowHideObj::IsShown(value)) << value;

    MyLocalization::Instance().LoadTable(
        Table({Sheet("UI", {{"en", {{"Offer", " yes "}}}, {"ru", {{"Offer", "no"}}}})}));
    platform::Node& offer = Label("Offer");
    offer.AddComponent<LocalizeShowHideObj>();
    EXPECT_TRUE(offer.activeSelf());
    MyLang::SetLanguage(LangCode::ru);
    EXPECT_FALSE(offer.activeSelf());
    MyLang::SetLanguage(LangCode::en);
    EXPECT_TRUE(offer.activeSelf()) << "a hidden element still hears the change";

    platform::Node& ruOnly = offer.parent()->AddChild("Russian Only");
    ruOnly.AddComponent<DisableIfNotRussian>();
    // The component decides on its first frame and not when it is added, so frames have to run
    // before the check. The language is English at that moment.
    world.RunFrames(2);
    EXPECT_FALSE(ruOnly.activeSelf());
    MyLang::SetLanguage(LangCode::ru);
    EXPECT_FALSE(ruOnly.activeSelf()) << "decided once, on its first frame";
}

TEST_F(LocalizationTest, ARichTextLabelWithoutItsLabelWarnsAndStaysOut) {
    platform::Node* bare = nullptr;
    world.BuildScene([&](platform::Scene& s) { bare = &s.CreateRoot("Terms"); });
    // The node has no Text, and the warning comes as soon as the component is added.
    auto& links = bare->AddComponent<LocalizeRichTextWithLinks>();
    EXPECT_TRUE(world.LogContains("no rich-text label on \"Terms\""));
    MyLang::SetLanguage(LangCode::fr);
    // mLanguage holds the last language applied. It is still empty after a change to French, so
    // the component took no part in the change.
    EXPECT_FALSE(links.mLanguage.has_value());
}

TEST_F(LocalizationTest, TappingALinkRunsItsActionsAndAnUnboundLinkWarns) {
    platform::Node& node = Label("Terms");
    // The size, the large font and the centred alignment put the link text over the middle of the
    // node, where the first tap lands. Rich text must be on for the link tag to be read as a tag.
    node.SetSizeDelta({1000, 300});
    auto& text = *node.GetComponent<platform::Text>();
    text.SetFontSize(120);
    text.SetAlignment(platform::TextAnchor::MiddleCenter);
    text.SetRichText(true);
    text.SetText("<link=\"terms\">Terms</link>");
    int opened = 0;
    auto& links = node.AddComponent<LinkEventHandler>();
    // The two actions add different amounts, so the total tells which ran: 1 for the first entry,
    // 100 for the second, 101 for both.
    links.linkEvents = {{"terms", {[&] { ++opened; }}}, {"terms", {[&] { opened += 100; }}}};
    links.Awake(); // the scene data is read at creation; the list was set after it
    world.RunFrames(2);
    const platform::Vector2 centre = platform::Screen::WorldToScreen(node.position().xy());
    world.Tap(-1, centre.x, centre.y);
    EXPECT_EQ(opened, 1) << "the first entry of a repeated id wins";
    world.Tap(-1, centre.x, centre.y - 140); // above the line, off the link
    EXPECT_EQ(opened, 1);
    // Called directly, as the text has no such link to tap. An id without an entry leads to a
    // warning and nothing else.
    links.OnLinkClicked("privacy");
    EXPECT_TRUE(world.LogContains("no action for link \"privacy\""));
}

TEST_F(LocalizationTest, LanguagePicturesFallBackToEnglishThenStay) {
    const auto root = world.dataFolder() / "assets";
    // Only English and Russian have a picture, so "de" must fall back. The files hold a single
    // letter, which is enough because the test asks for paths and never for a decoded image.
    for (const char* lang : {"en", "ru"}) {
        std::filesystem::create_directories(root / "Sprites" / lang);
        std::ofstream(root / "Sprites" / lang / "Banner.png") << "x";
    }
    platform::Resources::SetRoot(root.string());
    EXPECT_EQ(LocalizeImage::PictureFor("ru", "Banner"), "Sprites/ru/Banner");
    EXPECT_EQ(LocalizeImage::PictureFor("de", "Banner"), "Sprites/en/Banner");
    // With no picture in the asked language or in English the answer is an empty path. Paths that
    // are found come without the file extension.
    EXPECT_EQ(LocalizeImage::PictureFor("de", "Missing"), "");
}

TEST_F(LocalizationTest, ALevelNameLabelNamesTheCurrentCategoryInTheCurrentLanguage) {
    MyLocalization::Instance().LoadTable(Table({
        Sheet("UI", {{"en", {{"Header", "[0] puzzles ([0])"}}}, {"fr", {{"Header", "Puzzles : [0]"}}}}),
        Sheet("Puzzles", {{"en", {{"Sea", "Sea"}}}, {"fr", {{"Sea", "Mer"}}}}),
    }));
    // Set before the label is created, because the label reads the category while it is being
    // added. "Sea" is a token of the "Puzzles" section, looked up in the current language, and its
    // text replaces each [0] of the header: "Sea" in English, "Mer" in French.
    PuzzleLevels::SetCurrentCategory("Sea");
    platform::Node& node = Label("Header");
    node.AddComponent<LocalizeTextAndAddLevelName>();
    const auto& text = *node.GetComponent<platform::Text>();
    EXPECT_EQ(text.text(), "Sea puzzles (Sea)");
    MyLang::SetLanguage(LangCode::fr);
    EXPECT_EQ(text.text(), "Puzzles : Mer");
}

} // namespace
