// Menu tiles: a picture is decoded once, only for a tile that has been visible, and kept small;
// the badges follow the progress records; the automation channel's `tile` fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "catalogue/ShowCategoryProgress.h"
#include "menus/MenuFixture.h"
#include "menus/PellamoMenuTextureCache.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Screen.h"
#include "platform/io/Resources.h"
#include "platform/render/ImageIO.h"
#include "platform/sdk/RecordingDeviceInfo.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace pellamo::testing {
namespace {

class PellamoMenuItemTest : public MenuFixture {
protected:
    int LoadedCount() {
        int n = 0;
        for (auto* t : Tiles()) n += t->isImageLoaded ? 1 : 0;
        return n;
    }
};

TEST_F(PellamoMenuItemTest, OnlyVisibleTilesLoadTheirPicturesAndEachPictureIsDecodedOnce) {
    LoadMenuScene();
    const auto tiles = Tiles();
    ASSERT_GT(tiles.size(), 8u);
    for (auto* t : tiles) EXPECT_EQ(t->isImageLoaded, t->IsVisible()) << t->resImagePath;
    const int firstScreen = LoadedCount();
    EXPECT_GE(firstScreen, 4);
    EXPECT_LT(firstScreen, static_cast<int>(tiles.size()));
    EXPECT_EQ(PellamoMenuTextureCache::DecodeCount(), firstScreen);
    for (auto* t : tiles)
        if (t->isImageLoaded) {
            ASSERT_TRUE(t->rawImage->texture);
            EXPECT_EQ(t->rawImage->texture->Width(), PellamoMenuTextureCache::textureSize());
        }

    // Scrolling down loads what comes into view; scrolling back decodes nothing again.
    for (int i = 0; i < 6; ++i) world.Wheel(540, 1000, -10);
    world.RunFor(1.0);
    const int afterScroll = LoadedCount();
    EXPECT_GT(afterScroll, firstScreen);
    for (int i = 0; i < 6; ++i) world.Wheel(540, 1000, 10);
    world.RunFor(1.0);
    EXPECT_EQ(LoadedCount(), afterScroll) << "a loaded picture stays";
    EXPECT_EQ(PellamoMenuTextureCache::DecodeCount(), afterScroll);

    // New tiles of the same pictures (Discover drawn again) decode only pictures never seen.
    std::set<std::string> cached;
    // A draw of 100 exceeds the shipped catalogue, so the loop covers every puzzle and records
    // which pictures are cached before Discover is rebuilt.
    for (const auto& p : PuzzleLevels::GetRandomPuzzleList(100, false))
        if (PellamoMenuTextureCache::Contains(p.GetImageResPath())) cached.insert(p.GetImageResPath());
    const int before = PellamoMenuTextureCache::DecodeCount();
    Switch(MenuState::MyPuzzles);
    Switch(MenuState::Discover);
    int unseen = 0;
    // Discover comes back in another order, so the number of new pictures on the first screen
    // varies. The test therefore counts loaded tiles whose picture was not cached, and expects
    // just that many decodes.
    for (auto* t : Tiles()) unseen += t->isImageLoaded && !cached.count(t->resImagePath) ? 1 : 0;
    EXPECT_EQ(PellamoMenuTextureCache::DecodeCount() - before, unseen);
    for (auto* t : Tiles())
        if (t->isImageLoaded) {
            EXPECT_TRUE(t->rawImage->texture);
        }
}

TEST_F(PellamoMenuItemTest, TheFirstVisibilityTestWaitsOneFrameAfterTheTilesFirstFrame) {
    auto& control = LoadBareGrid();
    control.SetMenuState(MenuState::Categories, false);
    auto built = [&] { return !Tiles().empty() && Tiles()[0]->isCategoryItem; };
    // Steps one frame at a time so that the loop stops on the very frame in which the category
    // tiles appear; the later counts depend on it. isCategoryItem tells them from the Discover
    // tiles still shown during the fade, and the limit of 30 ends the loop if they do not come.
    for (int i = 0; i < 30 && !built(); ++i) world.RunFrames(1);
    ASSERT_TRUE(built());
    EXPECT_EQ(LoadedCount(), 0);
    world.RunFrames(1); // the tiles' first frame
    EXPECT_EQ(LoadedCount(), 0);
    // The second frame after building makes the first visibility test, and each category tile
    // passes it.
    world.RunFrames(1);
    EXPECT_EQ(LoadedCount(), static_cast<int>(Tiles().size())); // all sit in the viewport
}

TEST_F(PellamoMenuItemTest, TileOutsideAScrollViewNeverLoads) {
    PellamoMenuItem* item = nullptr;
    world.BuildScene([&](platform::Scene& scene) {
        item = &scene.CreateRoot("Loose Tile").AddComponent<PellamoMenuItem>();
        item->resImagePath = "Images/Sea/category";
    });
    world.RunFrames(5);
    EXPECT_TRUE(world.LogContains("no scroll view"));
    EXPECT_FALSE(item->isImageLoaded);
    // Zero shows that no decode was tried: a path that cannot be found would have counted as one,
    // as the next test shows.
    EXPECT_EQ(PellamoMenuTextureCache::DecodeCount(), 0);
}

TEST_F(PellamoMenuItemTest, MissingPictureIsLoggedOnceAndTheTileStaysEmpty) {
    EXPECT_EQ(PellamoMenuTextureCache::Get("Images/Sea/not-there"), nullptr);
    // The miss is remembered like a picture, so the second call neither logs nor tries again.
    // DecodeCount counts attempts, hence 1 although no picture came of it.
    EXPECT_EQ(PellamoMenuTextureCache::Get("Images/Sea/not-there"), nullptr);
    EXPECT_EQ(world.LogCount("MainMenuItem.Init(), not found: Images/Sea/not-there"), 1);
    EXPECT_EQ(PellamoMenuTextureCache::DecodeCount(), 1);
}

TEST_F(PellamoMenuItemTest, PicturesWiderThanTheTextureSizeAreScaledDown) {
    const auto dir = world.dataFolder() / "assets";
    std::filesystem::create_directories(dir / "Images" / "T");
    ASSERT_TRUE(platform::ImageIO::WritePng(platform::Image(512, 512, {200, 10, 10, 255}),
                                            (dir / "Images/T/wide.png").string()));
    ASSERT_TRUE(platform::ImageIO::WritePng(platform::Image(200, 200, {10, 200, 10, 255}),
                                            (dir / "Images/T/small.png").string()));
    // Points the loader at the two pictures written above. The root is static, so the real asset
    // folder has to be put back at the end.
    platform::Resources::SetRoot(dir.string());
    // The texture size drops from 256 to 128 with 512 MB of memory or a screen 800 high. A height
    // of 5 does not lower it, so a tiny height is not taken as a small screen. The 200-pixel
    // picture stays at 200 and is not enlarged to 256.
    struct Case {
        int memoryMb, screenHeight, size;
        const char* picture;
        int shown;
    } cases[] = {
        {2048, 1920, 256, "Images/T/wide", 256}, {2048, 1920, 256, "Images/T/small", 200},
        {512, 1920, 128, "Images/T/wide", 128},  {2048, 800, 128, "Images/T/wide", 128},
        {2048, 5, 256, "Images/T/wide", 256},
    };
    platform::RecordingDeviceInfo device;
    for (const auto& c : cases) {
        // Without clearing, the picture cached at 256 would be returned again in the cases that
        // expect 128.
        PellamoMenuTextureCache::Clear();
        device.description().systemMemoryMb = c.memoryMb;
        device.Apply();
        platform::Screen::SetSize(1080, c.screenHeight);
        EXPECT_EQ(PellamoMenuTextureCache::textureSize(), c.size) << c.memoryMb << " MB, " << c.screenHeight;
        auto texture = PellamoMenuTextureCache::Get(c.picture);
        ASSERT_TRUE(texture) << c.picture;
        EXPECT_EQ(texture->Width(), c.shown);
        EXPECT_EQ(texture->Height(), c.shown);
    }
    platform::Resources::SetRoot(PELLAMO_ASSETS_DIR);
}

TEST_F(PellamoMenuItemTest, BadgesAndTileStateFollowTheProgressRecords) {
    const auto sea = PuzzleLevels::GetLevelByCategoryName("Sea");
    ASSERT_GE(sea.size(), 3u);
    // Three states in one category: the first puzzle is 40 percent done at 6 per side, the second
    // complete at 8, and the third has no record.
    PuzzleProgressSaver::SetPuzzleProgress(sea[0].id, 6, 40, 10);
    PuzzleProgressSaver::SetPuzzleProgress(sea[1].id, 8, 100, 10);
    PuzzleLevels::SetCurrentCategory("Sea");
    // Set before the scene loads, so the menu opens straight in the category and not on Discover.
    PellamoMenuControl::menuState() = MenuState::CurrentCategory;
    LoadMenuScene();
    world.RunFor(0.3);
    auto tiles = Tiles();
    ASSERT_GE(tiles.size(), 3u);
    struct Case {
        bool badge, star, bar;
        const char* text;
        // C3 97 is the multiplication sign in UTF-8, so the text reads 6×6. The literal is split
        // because a hex escape takes in all hex digits that follow, and the 6 would become part of
        // it.
        int progress;
    } cases[] = {{true, false, true,
                  "6\xC3\x97"
                  "6",
                  40},
                 {true, true, false,
                  "8\xC3\x97"
                  "8",
                  100},
                 {false, false, false, "", 0}};
    for (int i = 0; i < 3; ++i) {
        auto& t = *tiles[static_cast<size_t>(i)];
        ASSERT_EQ(t.puzzleInfo->id, sea[static_cast<size_t>(i)].id);
        EXPECT_EQ(t.puzzlePiecesIcon->activeSelf(), cases[i].badge) << i;
        EXPECT_EQ(t.puzzlePiecesStar->activeSelf(), cases[i].star) << i;
        EXPECT_EQ(t.progressSlider->node().activeSelf(), cases[i].bar) << i;
        if (cases[i].badge) {
            EXPECT_EQ(t.puzzlePiecesText->text(), cases[i].text);
        }
        EXPECT_FALSE(t.labelPlaceholder->activeSelf());
        EXPECT_FALSE(t.categoryProgress->node().activeSelf());
        nlohmann::ordered_json node;
        t.DescribeState(node);
        EXPECT_EQ(node["tile"]["category"], false);
        EXPECT_EQ(node["tile"]["id"], sea[static_cast<size_t>(i)].id);
        EXPECT_EQ(node["tile"]["categoryName"], "Sea");
        EXPECT_EQ(node["tile"]["progress"], cases[i].progress);
        EXPECT_EQ(node["tile"]["loaded"], t.isImageLoaded);
    }
    // The record holds percent, the slider a fraction: 40 becomes 0.4.
    EXPECT_FLOAT_EQ(tiles[0]->progressSlider->value(), 0.4f);

    Switch(MenuState::Categories);
    for (auto* t : Tiles()) {
        if (t->category.Name != "Sea") continue;
        nlohmann::ordered_json node;
        t->DescribeState(node);
        // GetCategoryProgress is a fraction while the tile reports whole percent. Using the same
        // rounding matters at a tie, where 12.5 gives 12 and not 13.
        const int expected = platform::RoundToEven(PuzzleLevels::GetCategoryProgress("Sea") * 100.0);
        // Objects of ordered_json compare equal only with their keys in the same order, so this
        // fixes the order of the fields as well as their values.
        EXPECT_EQ(node["tile"], (nlohmann::ordered_json{{"category", true},
                                                        {"id", "Sea"},
                                                        {"categoryName", "Sea"},
                                                        {"progress", expected},
                                                        {"loaded", t->isImageLoaded}}));
        EXPECT_GT(expected, 0);
        EXPECT_TRUE(t->labelPlaceholder->activeSelf());
        EXPECT_TRUE(t->categoryProgress->node().activeSelf());
        EXPECT_FALSE(t->puzzlePiecesIcon->activeSelf());
        if (t->isImageLoaded) {
            EXPECT_EQ(t->label->text(), "Sea");
        }
    }
}

} // namespace
} // namespace pellamo::testing
