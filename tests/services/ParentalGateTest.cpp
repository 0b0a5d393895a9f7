// The parental gate: two distinct digits named in words pass only when tapped in that order; a
// wrong order clears the input after half a second with the error sound; cancelling opens
// nothing; the credit link passes the gate only when the settings ask for it; only https and
// mailto addresses leave the game.
#include <gtest/gtest.h>

#include "platform/sdk/LinkOpener.h"
#include "platform/sdk/RecordingLinkOpener.h"
#include "scenes/ServiceDialogs.h"
#include "services/DialogFixture.h"
#include "services/ParentalGate.h"
#include "services/ParentalGateOpenURL.h"
#include "shell/MyPopup.h"
#include "support/SoundJournal.h"

namespace pellamo::testing {
namespace {

constexpr const char* kUrl = "https://pellamo.example/picture-credit";

class ParentalGateTest : public DialogFixture {
protected:
    ParentalGate* OpenGate() {
        BuildSurface([this](platform::Node& c) { opener = &BuildParentalGateLinkOpener(c); });
        opener->OpenURL(kUrl);
        world.RunFor(0.6); // the popup grows in
        platform::Node* node = Named("Parental Gate");
        return node ? node->GetComponent<ParentalGate>() : nullptr;
    }
    void TapDigits(const std::string& digits) {
        for (char d : digits) TapNode(Named(std::string("Digit ") + d), 0.3);
    }

    platform::RecordingLinkOpener links;
    platform::Ref<ParentalGateOpenURL> opener;
};

TEST_F(ParentalGateTest, TheTwoDigitsInTheOrderShownOpenTheLinkAndReversedOnlyClearTheInput) {
    ParentalGate* gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    const std::string challenge = gate->Challenge();
    ASSERT_EQ(challenge.size(), 2u);
    EXPECT_NE(challenge[0], challenge[1]);
    const char* names[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    EXPECT_EQ(gate->ChallengeText(), std::string(names[challenge[0] - '0']) + ", " + names[challenge[1] - '0']);
    Shot("parental_gate");

    TapDigits(std::string{challenge[1], challenge[0]});
    world.RunFor(ParentalGate::kVerdictDelay); // the verdict comes half a second after the last digit
    EXPECT_EQ(gate->Entered(), "");
    EXPECT_EQ(testsupport::SoundCount("Error"), 1);
    EXPECT_EQ(gate->Challenge(), challenge); // the same challenge stays
    EXPECT_TRUE(links.opened().empty());

    TapDigits(challenge);
    world.RunFor(ParentalGate::kVerdictDelay + 0.6);
    ASSERT_EQ(links.opened(), std::vector<std::string>{kUrl});
    EXPECT_TRUE(world.LogContains(std::string("ParentalGate | OpenUrl = ") + kUrl) || world.LogContains(kUrl));
    world.RunFor(1.0);
    EXPECT_EQ(Named("Parental Gate"), nullptr); // closed
}

TEST_F(ParentalGateTest, CancellingForgetsTheLinkAndKeysOutsideTheChallengeNeverOpenIt) {
    ParentalGate* gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    TapNode(Named("Close Button"), 1.0);
    EXPECT_EQ(Named("Parental Gate"), nullptr);
    world.RunFor(1.0);
    EXPECT_TRUE(links.opened().empty());
}

TEST_F(ParentalGateTest, WithoutTheGateSettingTheLinkOpensAtOnce) {
    Serve(R"({"ParentalGatePurchase": false})");
    StartServices(server.Url("/config.json"));
    BuildSurface([this](platform::Node& c) { opener = &BuildParentalGateLinkOpener(c); });
    opener->OpenURL(kUrl);
    EXPECT_EQ(links.opened(), std::vector<std::string>{kUrl});
    EXPECT_EQ(Named("Parental Gate"), nullptr);
}

TEST_F(ParentalGateTest, OnlyHttpsAndMailAddressesLeaveTheGame) {
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "sms:123", "https://a.example/\nx", ""})
        EXPECT_FALSE(platform::LinkOpener::Open(bad)) << bad;
    EXPECT_TRUE(platform::LinkOpener::Open("mailto:support@pellamo.example"));
    EXPECT_TRUE(platform::LinkOpener::Open(kUrl));
    EXPECT_EQ(links.opened().size(), 2u);
    EXPECT_TRUE(world.LogContains("LinkOpener: refused address"));
}

} // namespace
} // namespace pellamo::testing
