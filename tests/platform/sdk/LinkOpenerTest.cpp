// LinkOpener opens only web and mail addresses; DeviceInfo answers its twin's values.

#include <gtest/gtest.h>

#include "platform/sdk/DeviceInfo.h"
#include "platform/sdk/LinkOpener.h"
#include "platform/sdk/RecordingDeviceInfo.h"
#include "platform/sdk/RecordingLinkOpener.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class SdkTest : public WorldTest {};

TEST_F(SdkTest, LinkOpenerOpensOnlyHttpHttpsAndMailto) {
    // Created before the first Open call: Open is static, and the addresses it lets through turn
    // up in this recorder's opened() list.
    RecordingLinkOpener links;
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"mailto:support@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"https://", false},
        {"https://example.org/a b", false}, // a space could split the address
        {"https://example.org/\n--flag", false},
        {"", false},
        {"example.org", false},
    };
    int opened = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(LinkOpener::Open(c.url), c.opens) << c.url;
        if (c.opens) ++opened;
    }
    EXPECT_EQ(static_cast<int>(links.opened().size()), opened);
    EXPECT_EQ(links.opened().front(), "https://example.org/privacy");
    // Unlike opened, this number is written by hand: one log line for each of the eight refused
    // rows, so another refused row raises it to nine.
    EXPECT_EQ(world.LogCount("LinkOpener: refused address"), 8);
}

TEST_F(SdkTest, DeviceInfoAnswersTheTwinAndTheFullWindowAsSafeArea) {
    RecordingDeviceInfo device;
    device.description().systemMemoryMb = 900;
    device.description().languageCode = "uk";
    device.description().languageName = DeviceInfo::LanguageName("uk");
    // Edits go into description() first; Apply comes after them and before the static getters are
    // read.
    device.Apply();
    EXPECT_EQ(DeviceInfo::Get().systemMemoryMb, 900);
    EXPECT_EQ(DeviceInfo::Get().languageName, "Ukrainian");
    EXPECT_EQ(DeviceInfo::LanguageName("xx"), "Unknown");
    const Rect safe = DeviceInfo::SafeArea();
    EXPECT_EQ(safe, Rect(0, 0, TestWorld::kWindowWidth, TestWorld::kWindowHeight));
}

} // namespace
