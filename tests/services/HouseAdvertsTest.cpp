// The house adverts over the real main menu: the banner comes once the ads layer initialised and
// three puzzles were completed, and the menu's bar stands on its strip instead of under it; an
// interstitial covers the screen; tapping its play button opens the advertised category.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/StateDump.h"
#include "menus/PellamoMenuControl.h"
#include "catalogue/OwnPhotoLibrary.h"
#include "catalogue/PuzzleLevels.h"
#include "platform/io/Resources.h"
#include "services/HouseAdViews.h"
#include "support/PhotoFiles.h"
#include "scenes/SceneRegistry.h"
#include "services/AdFixture.h"
#include "services/DialogFixture.h"

namespace pellamo::testing {
namespace {

class HouseAdvertsTest : public DialogFixture {
protected:
    static void Post(AdNotification n, int times = 1) {
        for (int i = 0; i < times; ++i) AdMan::Notify(n);
    }
    void SetUp() override {
        HouseAdProvider::SetBehaviour({0.1, 0.25, false});
        platform::Prefs::SetInt("RDCNT", 2);
        platform::Prefs::SetInt("LASTD", DaysFromInstall::GetToday());
        platform::Prefs::SetInt(AdManPellamo::kTotalPuzzleCompleteCountKey, 3);
        TermsAndPrivacyConsent::SetAccepted(true);
        UseShotWindow();
        RegisterScenes(world.scenes());
        world.scenes().LoadSceneImmediate("Main Menu");
        world.RunFor(AdManPellamo::kInitDelay + 1.0);
    }
    /// The bottom edge of `node` on screen (pixels from the top).
    static float Bottom(const platform::Node& node) {
        const auto corners = node.GetWorldCorners();
        return platform::Screen::WorldToScreen({corners[0].x, corners[0].y}).y;
    }
};

TEST_F(HouseAdvertsTest, TheBannerLiesOnItsStripBelowTheMenuAndTheInterstitialOpensItsCategory) {
    ASSERT_TRUE(HouseAdProvider::BannerShowing());
    platform::Node* banner = Named("Banner");
    ASSERT_NE(banner, nullptr);
    const float bannerTop = platform::Screen::height() - banner->rect().height;
    EXPECT_LE(Bottom(*Named("Large Buttons")), bannerTop + 1.0f); // the bar is not covered
    EXPECT_GT(BannerAreaSpacer::CurrentHeight(), 0.0f);
    Shot("house_banner");

    Post(AdNotification::BeforePlayPuzzle); // loads
    world.RunFor(0.5);
    Post(AdNotification::PuzzlePartHome, 24);
    SetSecondsSinceReset(31.0);
    Post(AdNotification::BeforePlayPuzzle);
    ASSERT_TRUE(HouseAdProvider::InterstitialShowing());
    const auto state = StateDump::Build();
    EXPECT_EQ(state["ads"].dump(), R"({"banner":true,"interstitialShowing":true,"shown":1})");
    EXPECT_EQ(state["dialogs"].dump(), "[]");
    world.RunFrames(2);
    Shot("house_interstitial");
    platform::Node* play = nullptr; // the interstitial's, not the banner's
    for (platform::Node* node : world.engine().ActiveNodes())
        if (node->name() == "Play" && node->parent() && node->parent()->name() == "Card") play = node;
    TapNode(play, 1.5);
    EXPECT_FALSE(HouseAdProvider::InterstitialShowing());
    EXPECT_EQ(HouseAdProvider::ShownCount(), 1);
    EXPECT_EQ(PellamoMenuControl::menuState(), MenuState::CurrentCategory);
    EXPECT_TRUE(world.LogContains("HouseAds: opening category " + PuzzleLevels::currentCategory().Name));
    EXPECT_EQ(world.scenes().ActiveSceneName(), "Main Menu");
}

TEST_F(HouseAdvertsTest, OnTheBoardAndTheDifficultyScreenEverythingStaysAboveTheBanner) {
    ASSERT_TRUE(HouseAdProvider::BannerShowing());
    PuzzleLevels::SetCurrentPuzzleInfo(PuzzleLevels::FindPuzzleInfo(PuzzleLevels::kDefaultPuzzleId));
    world.scenes().LoadSceneImmediate("Scene Play");
    world.RunFor(3.0);
    ASSERT_TRUE(HouseAdProvider::BannerShowing()); // the banner stays across scenes
    const float bannerTop = platform::Screen::height() - Named("Banner")->rect().height;
    for (const char* part : {"Board Viewport", "Dock Area"}) {
        ASSERT_NE(Named(part), nullptr) << part;
        EXPECT_LE(Bottom(*Named(part)), bannerTop + 1.0f) << part;
    }
    Shot("house_banner_board");
    world.scenes().LoadSceneImmediate("Scene Select Dificulty");
    world.RunFor(1.0);
    ASSERT_NE(Named("Continue Button"), nullptr);
    EXPECT_LE(Bottom(*Named("Continue Button")), bannerTop + 1.0f); // the play button is not covered
    Shot("house_banner_difficulty");
    world.scenes().LoadSceneImmediate("Scene Settings");
    world.RunFor(1.0);
    Shot("house_banner_settings");
}

// Round after round of adverts, each names a category that ships with its own picture: the
// player's photos (a category of the catalogue once there is one) are never advertised.
TEST_F(HouseAdvertsTest, EveryAdvertNamesAShippedCategoryWithItsPicture) {
    const std::string id = OwnPhotoLibrary::NewId();
    ASSERT_TRUE(OwnPhotoLibrary::StorePicture(id, HalvesPicture(1024, 1024, {200, 60, 60, 255}, {60, 60, 200, 255})));
    ASSERT_TRUE(OwnPhotoLibrary::Add({id, "Holiday"}));
    PuzzleLevels::ReloadOwnPhotos();
    const auto& categories = PuzzleLevels::categories();
    ASSERT_NE(std::find_if(categories.begin(), categories.end(),
                           [](const PuzzleCategory& c) { return c.Name == OwnPhotoLibrary::kCategoryName; }),
              categories.end());
    std::set<std::string> named;
    for (size_t i = 0; i < 2 * categories.size(); ++i) {
        const HouseAdCreative creative = NextHouseAdCreative();
        SCOPED_TRACE(creative.categoryName);
        EXPECT_NE(creative.categoryName, OwnPhotoLibrary::kCategoryName);
        EXPECT_FALSE(PuzzleLevels::GetLevelByCategoryName(creative.categoryName).empty());
        EXPECT_TRUE(platform::Resources::Exists(creative.imagePath)) << creative.imagePath;
        named.insert(creative.categoryName);
    }
    EXPECT_EQ(named.size(), categories.size() - 1); // every shipped one in turn
}

} // namespace
} // namespace pellamo::testing
