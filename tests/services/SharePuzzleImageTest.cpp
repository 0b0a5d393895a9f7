// Sharing the finished picture: the difficulty screen's Share button writes a valid 1024 × 1024
// opaque PNG of the current puzzle's picture as "SharedPuzzleImage.png" in the cache folder,
// hands it to the share service and says where it is; a missing picture or scene instance is
// logged and shares nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "menus/DifficultySceneFixture.h"
#include "platform/io/Paths.h"
#include "platform/io/Resources.h"
#include "platform/render/ImageIO.h"
#include "platform/sdk/ShareService.h"
#include "platform/sdk/Toast.h"
#include "services/SharePuzzleImage.h"

namespace menutest {
namespace {

class SharePuzzleImageTest : public DifficultySceneTest {
protected:
    void SetUp() override {
        DifficultySceneTest::SetUp();
        platform::ShareService::SetHandler([this](const platform::ShareRequest& r) {
            shared.push_back(r);
            return true;
        });
    }
    std::vector<platform::ShareRequest> shared;
};

TEST_F(SharePuzzleImageTest, ShareWritesTheFinishedPictureAsAPngAndHandsItOn) {
    Open(100);
    dialog().OnButtonClick();
    ASSERT_EQ(shared.size(), 1u);
    const std::string path = platform::Paths::Combine(platform::Paths::TemporaryCachePath(), "SharedPuzzleImage.png");
    EXPECT_EQ(shared[0].filePath, path);
    EXPECT_EQ(shared[0].mimeType, "image/png");
    EXPECT_EQ(shared[0].subject, "");
    EXPECT_EQ(shared[0].chooserTitle, "Share Puzzle Image");
    EXPECT_TRUE(world.LogContains("Saved puzzle image to: " + path));

    const platform::Image png = platform::ImageIO::Load(path);
    ASSERT_EQ(png.Width(), 1024);
    ASSERT_EQ(png.Height(), 1024);
    // The picture itself, scaled to cover the square: compare a few spots with the source.
    const auto info = pellamo::PuzzleLevels::currentPuzzleInfo();
    const auto bytes = platform::Resources::LoadBytes(info->GetImageResPath());
    const platform::Image source = pellamo::SharePuzzleImage::Render(platform::ImageIO::Decode(*bytes, "source"));
    for (int y : {10, 512, 1000})
        for (int x : {10, 512, 1000}) {
            EXPECT_EQ(png.At(x, y).a, 255);
            EXPECT_NEAR(png.At(x, y).r, source.At(x, y).r, 1) << x << "," << y;
            EXPECT_NEAR(png.At(x, y).g, source.At(x, y).g, 1) << x << "," << y;
        }
    EXPECT_NE(platform::Toast::CurrentText().find(path), std::string::npos); // desktop says where it is
}

TEST_F(SharePuzzleImageTest, WithoutAPictureOrAnInstanceNothingIsShared) {
    Open(100);
    pellamo::PuzzleLevels::SetCurrentPuzzleInfo(std::nullopt);
    EXPECT_FALSE(pellamo::SharePuzzleImage::ShareNow());
    EXPECT_TRUE(world.LogContains("Failed to load puzzle texture."));
    world.scenes().LoadSceneImmediate("Main Menu");
    world.RunFrames(2);
    EXPECT_FALSE(pellamo::SharePuzzleImage::ShareNow());
    EXPECT_TRUE(world.LogContains("SharePuzzleImage instance not found in scene."));
    EXPECT_TRUE(shared.empty());
}

TEST(ShareServiceTest, TheDesktopRevealsTheFoldersAddressAndRefusesAMissingFile) {
    EXPECT_EQ(platform::ShareService::FolderAddress("/home/a b/cache/SharedPuzzleImage.png"),
              "file:///home/a%20b/cache");
    EXPECT_FALSE(platform::ShareService::Share({"/nonexistent/SharedPuzzleImage.png", "image/png", "", "t"}));
}

} // namespace
} // namespace menutest
