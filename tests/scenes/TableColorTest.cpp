// The table colour: swatches on the settings screen store the tapped colour and mark it; the play
// scene opens in the stored colour and follows a change while it is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PlaySceneFixture.h"
#include "catalogue/AppSettings.h"
#include "platform/audio/Audio.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/SceneRegistry.h"
#include "shell/MyLang.h"
#include "shell/TableColors.h"

namespace {
using namespace pellamo;
using platform::Node;

// The table's and the surround's colours in the open play scene.
struct Painted {
    platform::Color table, surround;
};

// Reads the colours straight from the images in the tree, so no frame has to be drawn first. The
// play scene must be the active one, or the paths find nothing to dereference.
Painted PaintedNow(Node& canvas) {
    return {canvas.Find("Board Viewport/Board/Table")->GetComponent<platform::UiImage>()->color,
            canvas.Find("Background")->GetComponent<platform::UiImage>()->color};
}

// Adds the settings screen's swatches to the play scene fixture, so that one test can choose a
// colour on one screen and look at it on the other.
class TableColorTest : public scenetest::PlaySceneTest {
protected:
    void SetUp() override {
        platform::Prefs::SetString(MyLang::kLanguageKey, "en");
        MyLang::Init();
        RegisterScenes(world.scenes());
    }
    // Serves both screens, as the settings and the play scene each have their canvas as the first
    // root.
    Node& Canvas() { return *world.scenes().ActiveScene().roots().front(); }
    Node& Swatches() { return *Canvas().Find("Scroll View/Column/Table Color Card/Table Color Swatches"); }
    // The node is found by the colour's token, not by its place in the row; `index` has to be
    // below kTableColorCount.
    Node& Swatch(int index) { return *Swatches().Find(std::string("Swatch ") + TableColors::Get(index).token); }
    std::string ShownName() {
        return Canvas()
            .Find("Scroll View/Column/Table Color Card/Table Color Row/Table Color Name")
            ->GetComponent<platform::Text>()
            ->text();
    }
    void TapOn(const Node& node) {
        const auto corners = node.GetWorldCorners();
        const auto at = platform::Screen::WorldToScreen(((corners[0] + corners[2]) * 0.5f).xy());
        world.Tap(-1, at.x, at.y);
        world.RunFor(0.4);
    }
    static int Toggles() {
        const auto& journal = platform::Audio::Get().Journal();
        return static_cast<int>(std::count_if(journal.begin(), journal.end(),
                                              [](const platform::AudioRecord& r) { return r.label == "Toggle"; }));
    }
    // Which swatches wear their selection ring.
    std::vector<int> Marked() {
        std::vector<int> marked;
        // A swatch counts as marked only when both its ring and its tick are active; one without
        // the other is left out.
        for (int i = 0; i < AppSettings::kTableColorCount; ++i)
            if (Swatch(i).Find("Selected")->activeSelf() && Swatch(i).Find("Tick")->activeSelf()) marked.push_back(i);
        return marked;
    }
};

TEST_F(TableColorTest, ATappedSwatchIsStoredMarkedNamedAndHeardOnce) {
    ASSERT_TRUE(world.scenes().LoadSceneImmediate("Scene Settings"));
    world.RunFor(1.0);
    // No colour has been stored yet, so the first swatch is the default.
    EXPECT_EQ(Marked(), std::vector<int>{0});
    EXPECT_EQ(ShownName(), "Ocean");
    TapOn(Swatch(5));
    EXPECT_EQ(AppSettings::TableColor(), 5);
    EXPECT_EQ(platform::Prefs::GetInt("TableColor", -1), 5);
    EXPECT_EQ(Marked(), std::vector<int>{5});
    EXPECT_EQ(ShownName(), "Linen");
    // One sound for one tap also shows that marking the default swatch on opening was silent.
    EXPECT_EQ(Toggles(), 1);
    TapOn(Swatch(5)); // the chosen one again: nothing changes, nothing sounds
    EXPECT_EQ(Toggles(), 1);
    MyLang::SetLanguage(MyLang::StringToLangCode("ru"));
    // The label needs a frame to take up the new language.
    world.RunFrames(1);
    EXPECT_EQ(ShownName(), "Лён");
    // This runs after the switch to Russian, so it is the Russian names of all colours that must
    // not begin with '#'.
    for (const TableColor& colour : TableColors::kAll)
        EXPECT_NE(MyLang::Get(colour.token).front(), '#') << colour.token;
    // The choice is what the play scene opens with.
    ASSERT_TRUE(world.scenes().LoadSceneImmediate("Scene Play"));
    world.RunFrames(2);
    const Painted painted = PaintedNow(Canvas());
    EXPECT_EQ(painted.table, TableColors::Get(5).table);
    EXPECT_EQ(painted.surround, TableColors::Get(5).surround);
}

TEST_F(TableColorTest, AnOpenBoardTakesANewColourAtOnce) {
    // Set before Start to check the opening colour first. Starting from 2 also makes every step of
    // the loop, the one to 0 included, a real change.
    AppSettings::SetTableColor(2);
    Start(4);
    EXPECT_EQ(PaintedNow(Canvas()).table, TableColors::Get(2).table);
    for (int i = 0; i < AppSettings::kTableColorCount; ++i) {
        AppSettings::SetTableColor(i);
        const Painted painted = PaintedNow(Canvas()); // no frame needed
        EXPECT_EQ(painted.table, TableColors::Get(i).table) << i;
        EXPECT_EQ(painted.surround, TableColors::Get(i).surround) << i;
    }
}

TEST(TableColorsTest, TheColoursAreDistinctAndOneIsLight) {
    int light = 0;
    for (size_t i = 0; i < TableColors::kAll.size(); ++i) {
        const platform::Color c = TableColors::kAll[i].table;
        // The comparison gives 0 or 1, which is added to the count. A colour is light when its
        // channels sum to more than 1.8 of 3, an average above 0.6.
        light += c.r + c.g + c.b > 1.8f;
        // Comparing only with earlier entries covers each pair once and never a colour with
        // itself.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(TableColors::kAll[j].table, c) << i << " " << j;
    }
    EXPECT_EQ(light, 1);
}

} // namespace
