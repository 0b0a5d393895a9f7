// The settings' card about the game: its privacy-options row comes only when the consent flow
// requires an entry to the privacy options, and a tap on it opens the consent's form.
#include <gtest/gtest.h>

#include "platform/sdk/ConsentController.h"
#include "scenes/AboutCard.h"
#include "services/DialogFixture.h"

namespace pellamo::testing {
namespace {

class AboutCardTest : public DialogFixture {};

TEST_F(AboutCardTest, ThePrivacyOptionsRowComesWhenTheConsentRequiresItAndOpensTheForm) {
    for (const bool required : {false, true}) {
        SCOPED_TRACE(required);
        platform::ConsentController::SetBehaviour({true, "", required});
        const int before = platform::ConsentController::PrivacyOptionsShownCount();
        BuildSurface([](platform::Node& c) { BuildAboutCard(c, c); });
        world.RunFor(0.5);
        ASSERT_NE(Named("Privacy Policy Row"), nullptr);
        platform::Node* row = Named("Privacy Options Row");
        ASSERT_EQ(row != nullptr, required);
        if (!required) continue;
        TapNode(row, 0.5);
        EXPECT_EQ(platform::ConsentController::PrivacyOptionsShownCount(), before + 1);
    }
}

} // namespace
} // namespace pellamo::testing
