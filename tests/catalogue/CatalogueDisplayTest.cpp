// The catalogue's display elements: the credit panel and label, the category badge, the puzzle's
// progress, piece count and play time, and the reset button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "catalogue/AppSettings.h"
#include "catalogue/CcLabel.h"
#include "catalogue/CcPanel.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "catalogue/ResetPuzzleProgressInfo.h"
#include "catalogue/ShowCategoryProgress.h"
#include "catalogue/ShowPuzzlePiecesCount.h"
#include "catalogue/ShowPuzzleProgressInfo.h"
#include "catalogue/ShowPuzzleTime.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/io/Prefs.h"
#include "platform/sdk/LinkOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/MyLang.h"
#include "shell/ShellTestScenes.h"
#include "support/TestWorld.h"

using namespace pellamo;
using platform::Node;

namespace {

// Builds a record with a fixed author and link, so tests vary only the id and the licence text.
PuzzleInfo Puzzle(const std::string& id, const std::string& license) {
    PuzzleInfo p;
    p.id = id;
    p.categoryName = "Sea";
    p.LicenseInfo = ImageLicenseInfo{license, "Ann Example", "https://example.org/pic"};
    return p;
}

// Gives each test a scene with one canvas, under which Element adds the nodes that carry the
// components being checked. The canvas pointer is set while the scene is built, so Element may be
// called only after SetUp.
class CatalogueDisplayTest : public WorldTest {
protected:
    void SetUp() override {
        world.BuildScene([this](platform::Scene& s) {
            canvas = &s.CreateRoot("Canvas");
            canvas->AddComponent<platform::Canvas>();
        });
    }
    Node& Element(const std::string& name) {
        Node& n = canvas->AddChild(name);
        n.SetSizeDelta({200, 60});
        return n;
    }
    Node* canvas = nullptr;
};

TEST_F(CatalogueDisplayTest, CreditPanelShowsOnlyForCreativeCommonsPictures) {
    auto& panel = Element("CcPanel").AddComponent<CcPanel>();
    EXPECT_FALSE(panel.node().activeSelf()) << "hidden when created";
    struct Case {
        const char* license;
        // The licence must start with "CC" and a space and have something after it: "CC " alone
        // and "CC-BY" both fail. The shown case comes first, so the next one also proves that a
        // visible panel is hidden again.
        bool shown;
    } cases[] = {{"CC BY 4.0", true}, {"CC ", false}, {"CC-BY", false}, {"Public domain", false}};
    for (const auto& c : cases) {
        PuzzleLevels::SetCurrentPuzzleInfo(Puzzle("p", c.license));
        panel.ShowCcInfo(2.0f);
        EXPECT_EQ(panel.node().activeSelf(), c.shown) << c.license;
    }
    // With no current puzzle there is no licence to show, and the call must cope with that and
    // leave the panel hidden.
    PuzzleLevels::SetCurrentPuzzleInfo(std::nullopt);
    panel.ShowCcInfo(0);
    EXPECT_FALSE(panel.node().activeSelf());
    PuzzleLevels::SetCurrentPuzzleInfo(Puzzle("p", "CC BY 4.0"));
    panel.ShowCcInfo(0);
    panel.Hide();
    EXPECT_FALSE(panel.node().activeSelf());
}

TEST_F(CatalogueDisplayTest, CreditLabelTextShowTimeAndTap) {
    platform::Prefs::SetString(MyLang::kLanguageKey, "en");
    MyLang::Init(); // the captions come from the localisation table
    PuzzleLevels::SetCurrentPuzzleInfo(Puzzle("p", "CC BY-SA 4.0"));
    Node& n = Element("CcLabel");
    // The node starts inactive, so ShowLabel has to activate it, and that is when the caption is
    // filled in.
    n.SetActive(false);
    auto& text = n.AddComponent<platform::Text>();
    auto& label = n.AddComponent<CcLabel>();
    std::vector<std::string> opened;
    // Captures links in a list instead of handing them to a browser; returning true reports the
    // link as opened.
    platform::LinkOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });

    label.ShowLabel();
    EXPECT_EQ(text.text(), "Image author: Ann Example\nLicence: CC BY-SA 4.0\nLink: https://example.org/pic");
    // The two waits bracket the 3 s limit: still visible at 2.9 s, hidden by 3.1 s.
    world.RunFor(2.9);
    EXPECT_TRUE(n.activeSelf());
    world.RunFor(0.2);
    EXPECT_FALSE(n.activeSelf()) << "hidden after 3 s";

    // A record without licence details leaves the captions in place with empty values, which also
    // shows that the earlier puzzle's text is not kept.
    PuzzleInfo plain;
    plain.id = "x";
    PuzzleLevels::SetCurrentPuzzleInfo(plain);
    label.ShowLabel();
    EXPECT_EQ(text.text(), "Image author: \nLicence: \nLink: ") << "refreshed on every enable";

    PuzzleLevels::SetCurrentPuzzleInfo(Puzzle("p", "CC BY 4.0"));
    platform::PointerEventData tap;
    // A tap hides the label and opens the link of the puzzle that is current now, not the one
    // whose text was last shown.
    label.OnPointerClick(tap);
    EXPECT_FALSE(n.activeSelf());
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/pic"});
    std::string gated;
    // Once openThroughGate is set, the link goes to that callback instead of LinkOpener, so the
    // opened list stays at one entry.
    label.openThroughGate = [&](const std::string& link) { gated = link; };
    label.OnPointerClick(tap);
    EXPECT_EQ(gated, "https://example.org/pic");
    EXPECT_EQ(opened.size(), 1u) << "with a gate the browser is not opened directly";
}

// Seconds are rounded before being split into fields, so 59.5 becomes 60 and carries into the
// minutes as 01:00, while 58.5 goes to the even 58. Hours appear from 3600 s: 3729 is 3600 + 2 *
// 60 + 9, giving 1:02:09. Negative times read as zero, and hours are not wrapped, so 360001 s
// gives 100:00:01.
TEST(CatalogueDisplayFormat, FormatTimeRoundsTiesToEvenAndAddsHoursFromOneHour) {
    struct Case {
        double secs;
        const char* text;
    } cases[] = {{425, "07:05"},  {3729, "1:02:09"}, {59.5, "01:00"},
                 {58.5, "00:58"}, {3600, "1:00:00"}, {3599.4, "59:59"},
                 {0, "00:00"},    {-5, "00:00"},     {36000 * 10 + 1, "100:00:01"}};
    for (const auto& c : cases) EXPECT_EQ(ShowPuzzleTime::FormatTime(c.secs), c.text) << c.secs;
}

// Both shares are exact in binary, so these are true ties: 37.5 goes up to 38 and 12.5 goes down
// to 12.
TEST(CatalogueDisplayFormat, BadgeTextRoundsTheShareTiesToEven) {
    EXPECT_EQ(ShowCategoryProgress::PercentText(0.375f), "38<size=25>%</size>");
    EXPECT_EQ(ShowCategoryProgress::PercentText(0.125f), "12<size=25>%</size>");
}

// The share picks one of three states: 0 hides the whole badge, a part shows the percentage text,
// and 1 swaps the text for the star. The image fill follows the unrounded share, so 0.375 fills
// 0.375 although the text says 38.
TEST_F(CatalogueDisplayTest, CategoryBadgeHidesShowsTextOrStarAndFills) {
    Node& badge = Element("Badge");
    auto& image = badge.AddComponent<platform::UiImage>();
    Node& star = badge.AddChild("Star");
    auto& text = badge.AddChild("Text").AddComponent<platform::Text>();
    auto& show = badge.AddComponent<ShowCategoryProgress>();
    show.star = &star;
    show.text = &text;
    show.ShowShare(0.0f);
    EXPECT_FALSE(badge.activeSelf());
    show.ShowShare(0.375f);
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_FALSE(star.activeSelf());
    EXPECT_TRUE(text.node().activeSelf());
    EXPECT_EQ(text.text(), "38<size=25>%</size>");
    EXPECT_FLOAT_EQ(image.fillAmount, 0.375f);
    show.ShowShare(1.0f);
    EXPECT_TRUE(star.activeSelf());
    EXPECT_FALSE(text.node().activeSelf());
    EXPECT_FLOAT_EQ(image.fillAmount, 1.0f);
    show.Hide();
    EXPECT_FALSE(badge.activeSelf());
}

TEST_F(CatalogueDisplayTest, PuzzleElementsShowTheCurrentRecord) {
    PuzzleLevels::SetCurrentPuzzleInfo(Puzzle("p6", "CC BY 4.0"));
    // The record holds 6 pieces per side, 42 percent and 425 seconds. The elements below turn
    // these into 6 * 6 = 36 pieces, a fill of 0.42 and 07:05.
    ASSERT_TRUE(PuzzleProgressSaver::SetPuzzleProgress("p6", 6, 42, 425));
    Node& info = Element("Info");
    auto& fill = info.AddComponent<platform::UiImage>();
    auto& percent = info.AddChild("Text").AddComponent<platform::Text>();
    info.AddComponent<ShowPuzzleProgressInfo>().text = &percent;
    auto& count = Element("Count").AddComponent<platform::Text>();
    count.node().AddComponent<ShowPuzzlePiecesCount>();
    auto& time = Element("Time").AddComponent<platform::Text>();
    time.node().AddComponent<ShowPuzzleTime>();
    // The texts are checked after one frame, which gives the newly added components their chance
    // to fill them in.
    world.RunFrames(1);
    EXPECT_EQ(percent.text(), "42<size=30>%</size>");
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.42f);
    EXPECT_EQ(count.text(), "36");
    EXPECT_EQ(time.text(), "07:05");

    // This puzzle has no progress record, so its piece count reads 0. A fresh element is used,
    // created after the current puzzle was switched.
    PuzzleLevels::SetCurrentPuzzleInfo(Puzzle("untouched", ""));
    auto& none = Element("None").AddComponent<platform::Text>();
    none.node().AddComponent<ShowPuzzlePiecesCount>();
    world.RunFrames(1);
    EXPECT_EQ(none.text(), "0");
}

TEST_F(CatalogueDisplayTest, ResetRemovesRecordAndSaveFileThenOpensTheDifficultyScreen) {
    shelltest::RegisterEmptyScenes(world);
    AppSettings::SetPuzzlePiecesPerSide(6);
    PuzzleLevels::SetCurrentPuzzleInfo(Puzzle("p6", ""));
    ASSERT_TRUE(PuzzleProgressSaver::SetPuzzleProgress("p6", 6, 42, 425));
    // The path depends on the puzzle id and both grid dimensions, so it must match the 6 pieces
    // per side recorded above for the reset to find the file.
    const std::string save = PuzzleProgressSaver::GetPuzzleSaveFileNamePath("p6", 6, 6);
    // The temporary stream closes at the end of the statement, so the file exists on disk before
    // the reset runs.
    std::ofstream(save) << "{}";
    Element("Reset").AddComponent<ResetPuzzleProgressInfo>().ResetProgressInfo();
    // The record and the file are gone as soon as the call returns, whereas the scene change needs
    // the world to run on for a while.
    EXPECT_FALSE(PuzzleProgressSaver::GetPuzzleProgressData("p6"));
    EXPECT_FALSE(std::filesystem::exists(save));
    world.RunFor(1.2);
    EXPECT_EQ(world.scenes().ActiveSceneName(), "Scene Select Dificulty");
}

} // namespace
