// The game's documents, its "About the game" card and its house adverts in the real game, reached
// as a player reaches them: the terms dialog's links on the very first screen, the settings
// screen's card, the banner that comes with the menu.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PlayerSession.h"
#include "platform/render/ImageIO.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;

// A file that is missing or can't be opened gives an empty string and no error, so callers notice
// it only by what they then look for. Binary mode hands the bytes over unchanged, which ColoursIn
// needs for its PNG.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The first heading of a shipped document ("# " line).
std::string FirstHeading(const std::string& name, const std::string& lang) {
    const std::string text =
        ReadFile(std::filesystem::path(PELLAMO_ASSETS_DIR) / "Documents" / (name + "." + lang + ".md"));
    const auto start = text.find("# ");
    if (start == std::string::npos) return "";
    // The newline is looked for from the heading on, so one in earlier text doesn't count. For "#
    // Terms\n" at the start of the text the newline is at 7 and the length 7 - 0 - 2 = 5. A
    // heading that ends the file without a newline still works: the length is then huge and substr
    // stops at the end of the text.
    return text.substr(start + 2, text.find('\n', start) - start - 2);
}

// The texts of the document page's blocks, top to bottom.
std::vector<std::string> PageTexts(PlayerSession& game) {
    std::vector<std::string> texts;
    // Each call takes a new snapshot, held in a local so that its nodes outlive the loop. An empty
    // result is how the tests below tell that no page is open.
    const Json state = game.State();
    for (const Json& n : state["nodes"])
        if (n["path"].get<std::string>().find("Document Page/") != std::string::npos &&
            n["name"].get<std::string>().starts_with("Block ") && n.contains("text"))
            texts.push_back(n["text"]);
    return texts;
}

// Looks at the game as it is now and doesn't wait for anything, so a caller has to give a dialog
// time to open or close first.
bool HasDialog(PlayerSession& game, const std::string& name) {
    const Json dialogs = game.State()["dialogs"];
    for (const Json& d : dialogs)
        if (d["name"] == name) return true;
    return false;
}

// Scrolls the settings list until `name` is in the middle of the screen; answers it (null when
// there is no such active node).
Json ScrollTo(PlayerSession& game, const std::string& name) {
    // The limit of 12 drags ends the search for a row that can't reach the middle, such as one at
    // the very end of the list. The node is then returned where it stands, so an object as the
    // answer proves that the row exists, not that it is centred.
    for (int attempt = 0; attempt < 12; ++attempt) {
        const Json node = game.Named(name);
        if (!node.is_object()) return node;
        const Json window = game.State()["window"];
        const double w = window[0], h = window[1];
        const double y = PlayerSession::Centre(node).second;
        if (y > 0.2 * h && y < 0.75 * h) return node;
        // The finger drags up to raise a row that is too low, and down for one too high. With h =
        // 1920 the accepted band is 384 to 1440; a row at 1700 gets a step of -672 and lands near
        // 1028 if the list follows the finger. The step, 0.35 of the height, is shorter than the
        // band, 0.55, so the drag itself can't carry a row across it.
        const double step = y > 0.75 * h ? -0.35 * h : 0.35 * h;
        game.Command(PlayerSession::Line("drag %.1f %.1f %.1f %.1f 20", w / 2, h / 2, w / 2, h / 2 + step));
        // The list needs time to come to rest, or the next pass would measure a row that is still
        // moving.
        game.Wait(1.5);
    }
    return game.Named(name);
}

// Call this before the PlayerSession on the same folder is created. The stream is a temporary, so
// the file is flushed and closed when the statement ends, before the game starts.
void WritePrefs(const std::filesystem::path& data, const Json& prefs) {
    std::filesystem::create_directories(data);
    std::ofstream(data / "prefs.json") << prefs.dump();
}

// A player who played on several days, was asked for a rating and liked the game.
Json RatedPlayerPrefs() {
    // Neither StorePageUrl nor ContactMail is set here; a test that wants the rate or contact row
    // adds them. The rate test counts a start from these values as run day 6.
    return {
        {"TermsAndPrivacyAccepted", 1}, {"RDCNT", 5}, {"LASTD", 0}, {"IsAskedForRating", 1}, {"UserDislikeTheApp", 0}};
}

TEST(AboutAndDocumentsExeTest, TheTermsDialogsLinksShowTheShippedDocumentsInThePlayersLanguage) {
    for (const char* lang : {"en", "ru", "ko"}) {
        SCOPED_TRACE(lang);
        // A new world for each language means an empty data folder. With no preferences written,
        // the terms haven't been accepted, and so the dialog with the links comes up again.
        TestWorld world;
        PlayerSession game(world.dataFolder() / "data", {"--lang", lang});
        ASSERT_TRUE(game.Running());
        game.Wait(1);
        ASSERT_TRUE(HasDialog(game, "TermsAndPrivacyDialog"));
        for (const auto& [link, document] :
             {std::pair{"Privacy_Policy", "PrivacyPolicy"}, std::pair{"Terms_Of_Service", "TermsOfService"}}) {
            SCOPED_TRACE(link);
            game.Tap(game.Named(link), 1.0);
            const std::vector<std::string> texts = PageTexts(game);
            // This has to stop the test, because the next line reads texts[0]. Asking for more
            // than 10 blocks also rejects a page that shows little more than its title.
            ASSERT_GT(texts.size(), 10u) << "no document page";
            // The expected heading is read from the shipped file of the same language, so the test
            // needs no copy of the wording, and a page in another language fails wherever the
            // headings differ.
            EXPECT_EQ(texts[0], FirstHeading(document, lang));
            game.Command("screenshot " + (world.dataFolder() / (std::string(document) + "." + lang + ".png")).string());
            // Back closes the page; the terms still wait to be accepted underneath.
            game.Command("key back");
            game.Wait(0.5);
            EXPECT_TRUE(PageTexts(game).empty());
            EXPECT_TRUE(HasDialog(game, "TermsAndPrivacyDialog"));
            EXPECT_EQ(game.Scene(), "Main Menu");
        }
        game.Tap(game.Named("Accept Button"), 1.0);
        EXPECT_FALSE(HasDialog(game, "TermsAndPrivacyDialog"));
        EXPECT_EQ(game.Command("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
        // Read after Finish, when the process has ended and its log is complete.
        const std::string log = ReadFile(world.dataFolder() / "data-err.txt");
        EXPECT_EQ(log.find("Opening URL"), std::string::npos) << "a document left the game";
        EXPECT_EQ(log.find("DocumentPage"), std::string::npos);
    }
}

TEST(AboutAndDocumentsExeTest, TheAboutCardShowsOnlyTheRowsThatHaveSomewhereToGo) {
    struct Case {
        const char* name;
        Json prefs;
        std::vector<std::string> shown, hidden;
    };
    Json configured = RatedPlayerPrefs();
    configured["StorePageUrl"] = "https://store.test/pellamo-jigsaw";
    configured["ContactMail"] = "help@pellamo.test";
    Json unusable = RatedPlayerPrefs();
    // Both values are present but unusable: the first isn't a web address, the second carries an
    // extra recipient after the mail address. The card must treat them like missing ones and leave
    // both rows out.
    unusable["StorePageUrl"] = "javascript:alert(1)";
    unusable["ContactMail"] = "help@pellamo.test?cc=someone@else.test";
    const Case cases[] = {
        {"nothing configured",
         RatedPlayerPrefs(),
         {"Privacy Policy Row", "Terms Row"},
         {"Privacy Options Row", "Rate Row", "Contact Row"}},
        {"store and mail set",
         configured,
         {"Privacy Policy Row", "Terms Row", "Rate Row", "Contact Row"},
         {"Privacy Options Row"}},
        {"unusable addresses", unusable, {"Privacy Policy Row", "Terms Row"}, {"Rate Row", "Contact Row"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        WritePrefs(world.dataFolder() / "data", c.prefs);
        PlayerSession game(world.dataFolder() / "data");
        ASSERT_TRUE(game.Running());
        game.Wait(1);
        game.Tap(game.Named("Button Settings"), 2.0);
        ASSERT_EQ(game.Scene(), "Scene Settings");
        for (const std::string& row : c.shown) EXPECT_TRUE(ScrollTo(game, row).is_object()) << row;
        // No scrolling is needed here: ScrollTo itself gives up at once when Named finds no node,
        // wherever the list stands.
        for (const std::string& row : c.hidden) EXPECT_FALSE(game.Named(row).is_object()) << row;
        // The privacy policy opens on its page over the settings, and Back returns to them.
        game.Tap(ScrollTo(game, "Privacy Policy Row"), 1.0);
        const std::vector<std::string> texts = PageTexts(game);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], FirstHeading("PrivacyPolicy", "en"));
        game.Command("key back");
        game.Wait(0.5);
        EXPECT_TRUE(PageTexts(game).empty());
        EXPECT_EQ(game.Scene(), "Scene Settings");
        EXPECT_EQ(game.Command("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
}

TEST(AboutAndDocumentsExeTest, TheRateRowCarriesTheBadgeAndOpensTheStarsAndTheMailPassesTheGate) {
    TestWorld world;
    Json prefs = RatedPlayerPrefs();
    prefs["StorePageUrl"] = "https://store.test/pellamo-jigsaw";
    prefs["ContactMail"] = "help@pellamo.test";
    WritePrefs(world.dataFolder() / "data", prefs);
    PlayerSession game(world.dataFolder() / "data");
    ASSERT_TRUE(game.Running());
    game.Wait(1);
    game.Tap(game.Named("Button Settings"), 2.0);
    const Json rate = ScrollTo(game, "Rate Row");
    ASSERT_TRUE(rate.is_object());
    // The badge must be checked before the row is tapped, since opening the stars dialog takes it
    // away.
    EXPECT_TRUE(game.Named("Rate Now Sign").is_object()) << "run day 6, never shown: the badge shows";
    game.Command("screenshot " + (world.dataFolder() / "about.png").string());
    game.Tap(rate, 1.5);
    EXPECT_TRUE(HasDialog(game, "RateThisGameStars"));
    EXPECT_FALSE(game.Named("Rate Now Sign").is_object()) << "the badge goes once the dialog was shown";
    // The stars dialog has to be gone before the list is scrolled again, so that the drags and the
    // next tap reach the settings.
    game.Tap(game.Named("Close Button"), 1.0);
    EXPECT_FALSE(HasDialog(game, "RateThisGameStars"));
    // The mail leaves the game: it passes the parental gate first.
    game.Tap(ScrollTo(game, "Contact Row"), 1.5);
    EXPECT_TRUE(HasDialog(game, "ParentalGate"));
    EXPECT_EQ(game.Command("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
    // The badge counts one showing, on run day 6.
    const Json saved = Json::parse(ReadFile(world.dataFolder() / "data" / "prefs.json"));
    // A missing key reads as 0, so a badge that was never counted fails the comparison instead of
    // throwing. The file is read after the game has ended.
    EXPECT_EQ(saved.value("RateSignShownCount", 0), 1);
}

// A remote count of 0 or less means no showing at all; only intervals refuse negatives.
TEST(AboutAndDocumentsExeTest, ARemoteRepeatCountOfNoneKeepsTheRateBadgeAway) {
    struct Case {
        const char* document;
        bool badge;
    };
    // The first document doesn't mention the repeat count and is the control: the badge shows
    // there, so its absence in the other two comes from the count.
    const Case cases[] = {
        {R"({"TestValue": "probe"})", true},
        {R"({"RateNowSignRepeatCount": -1})", false},
        {R"({"RateNowSignRepeatCount": 0})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        TestWorld world;
        Json prefs = RatedPlayerPrefs();
        prefs["StorePageUrl"] = "https://store.test/pellamo-jigsaw";
        WritePrefs(world.dataFolder() / "data", prefs);
        LoopbackServer settings;
        // Atomic because the handler runs on the server's thread while the test polls the value
        // from its own.
        std::atomic<int> fetches = 0;
        settings.server().Get("/config.json", [&](const httplib::Request&, httplib::Response& res) {
            ++fetches;
            res.set_content(c.document, "application/json");
        });
        // The route is registered before the server starts, and the server runs before the game
        // gets its address, so the first request already finds an answer.
        settings.Start();
        PlayerSession game(world.dataFolder() / "data", {"--remote-config", settings.Url("/config.json")});
        ASSERT_TRUE(game.Running());
        game.Command("frames 2");
        ASSERT_TRUE(PollUntil([&] { return fetches == 1; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the answer travels back to the game
        game.Wait(1);
        game.Tap(game.Named("Button Settings"), 2.0);
        // Without the rate row a missing badge would prove nothing, so the row must be there
        // first.
        ASSERT_TRUE(ScrollTo(game, "Rate Row").is_object());
        // Gives a badge time to appear, so that "no badge" doesn't merely mean "not yet".
        game.Wait(1.5);
        EXPECT_EQ(game.Named("Rate Now Sign").is_object(), c.badge);
        EXPECT_EQ(game.Command("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
}

// How many distinct colours the window shows inside `rect` (sampled on a grid).
size_t ColoursIn(const std::filesystem::path& png, const Json& rect) {
    const std::string bytes = ReadFile(png);
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    const platform::Image image = platform::ImageIO::Decode(data, "shot");
    std::set<std::uint32_t> colours;
    const int x0 = rect[0].get<int>(), y0 = rect[1].get<int>(), w = rect[2].get<int>(), h = rect[3].get<int>();
    // An eighth is left out at each edge to keep borders from adding colours. A 240 x 120 picture
    // is sampled at 9 columns (30 to 190, every 20) and 9 rows (15 to 95, every 10), 81 points in
    // all. The step is at least 1, because a side under 12 pixels would otherwise give a step of 0
    // and an endless loop.
    for (int y = y0 + h / 8; y < y0 + h - h / 8; y += std::max(1, h / 12))
        for (int x = x0 + w / 8; x < x0 + w - w / 8; x += std::max(1, w / 12))
            if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height()) {
                const platform::Color32 c = image.At(x, y);
                // Red, green and blue are packed into one number so the set can compare them;
                // alpha is ignored.
                colours.insert(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
            }
    return colours.size();
}

TEST(AboutAndDocumentsExeTest, TheHouseBannerPromotesAShippedCategoryWithItsPictureInThePlayersLanguage) {
    TestWorld world;
    WritePrefs(world.dataFolder() / "data", {{"TermsAndPrivacyAccepted", 1}, {"TotalPuzzleCompleteCount", 3}});
    PlayerSession game(world.dataFolder() / "data");
    ASSERT_TRUE(game.Running());
    // Waits up to 10 seconds in half-second steps and stops as soon as the banner is up; the next
    // line decides whether it came.
    for (int i = 0; i < 20 && game.State()["ads"]["banner"] != true; ++i) game.Wait(0.5);
    ASSERT_EQ(game.State()["ads"]["banner"], true);
    // The name alone could match a caption elsewhere on screen, so the path ties the search to the
    // banner.
    const Json caption = game.Find([](const Json& n) {
        return n["path"].get<std::string>().starts_with("House Banner/") && n["name"] == "Caption";
    });
    ASSERT_TRUE(caption.is_object());
    const std::string english = caption["text"];
    EXPECT_EQ(english.find("My Photos"), std::string::npos) << english;
    EXPECT_NE(english.find("Animals"), std::string::npos) << english;
    const auto shot = world.dataFolder() / "banner.png";
    game.Command("screenshot " + shot.string());
    const Json picture = game.Find([](const Json& n) {
        return n["path"].get<std::string>().starts_with("House Banner/") && n["name"] == "Picture";
    });
    ASSERT_TRUE(picture.is_object());
    // A tile of one flat colour would give 1, so more than 20 of the sampled points' colours must
    // differ.
    EXPECT_GT(ColoursIn(shot, picture["rect"]), 20u) << "the banner's picture is a plain tile";

    // The language changes on the settings screen: the banner on screen follows it.
    game.Tap(game.Named("Button Settings"), 2.0);
    game.Tap(ScrollTo(game, "Language Dropdown"), 1.0);
    game.Tap(
        game.Find([](const Json& n) { return n["name"].get<std::string>().find(": Русский") != std::string::npos; }),
        1.0);
    // The caption has to be fetched again: the earlier node is a copy and still holds the English
    // text. The same category, Animals, is expected under its Russian name.
    const Json after = game.Find([](const Json& n) {
        return n["path"].get<std::string>().starts_with("House Banner/") && n["name"] == "Caption";
    });
    ASSERT_TRUE(after.is_object());
    EXPECT_NE(after["text"].get<std::string>().find("Животные"), std::string::npos) << after["text"];
    const Json play = game.Find([](const Json& n) {
        return n["path"].get<std::string>().starts_with("House Banner/") &&
               n["path"].get<std::string>().ends_with("Play/Text");
    });
    ASSERT_TRUE(play.is_object());
    EXPECT_EQ(play["text"], "Играть");
    EXPECT_EQ(game.Command("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

} // namespace
