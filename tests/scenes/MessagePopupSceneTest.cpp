// The message popup over the real play scene: it dims everything around it by its background
// colour, grows in, and its tick button closes it so the screen comes back as it was.
#include <cstdlib>
#include <filesystem>

#include "platform/core/Screen.h"
#include "platform/ui/Text.h"
#include "scenes/MessagePopup.h"
#include "scenes/PlaySceneFixture.h"
#include "shell/MainUiRoot.h"
#include "shell/MyPopup.h"
#include "shell/MyPopupOpener.h"

namespace scenetest {
namespace {

using pellamo::MyPopup;

TEST_F(PlaySceneTest, TheMessagePopupDimsTheScreenAndItsTickButtonClosesIt) {
    Start(4);
    auto& opener = pellamo::MainUiRoot::instanceNode()->AddComponent<pellamo::MyPopupOpener>();
    opener.popupTemplate = pellamo::MessagePopupTemplate;
    const platform::Image before = world.ReadPixels();
    ASSERT_FALSE(before.Empty());
    constexpr int kX = 40, kY = 1880; // the dock area, well away from the card

    MyPopup* popup = opener.OpenPopup("Welcome back! Your puzzle is waiting.", nullptr);
    ASSERT_NE(popup, nullptr);
    world.RunFor(0.5);
    EXPECT_NEAR(popup->node().localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(popup->node().Find("Message")->GetComponent<platform::Text>()->text(),
              "Welcome back! Your puzzle is waiting.");
    // To look at it: PELLAMO_TEST_SHOTS=<folder> keeps a picture of the popup.
    if (const char* keep = std::getenv("PELLAMO_TEST_SHOTS"))
        world.Screenshot(std::filesystem::path(keep) / "play-message-popup.png");
    const platform::Image dimmed = world.ReadPixels();
    const auto expect = [&](uint8_t under) { return under * 0.4f + 10.0f * 0.6f; };
    EXPECT_NEAR(dimmed.At(kX, kY).r, expect(before.At(kX, kY).r), 3.0f);
    EXPECT_NEAR(dimmed.At(kX, kY).b, expect(before.At(kX, kY).b), 3.0f);

    const platform::Vector2 tick = ScreenOf(*popup->node().Find("Close Button"));
    world.Tap(0, tick.x, tick.y);
    world.RunFor(0.7);
    EXPECT_EQ(MyPopup::activePopupCount(), 0);
    EXPECT_EQ(world.ReadPixels().At(kX, kY), before.At(kX, kY));
}

} // namespace
} // namespace scenetest
