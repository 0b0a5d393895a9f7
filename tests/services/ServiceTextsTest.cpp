// The services' texts: every token of tools/localization/ui_services.json has all seven
// languages, and every label of the services' dialogs names one of them (or a shared digit).
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/io/Prefs.h"
#include "scenes/AboutCard.h"
#include "scenes/RatingDialogs.h"
#include "scenes/ServiceDialogs.h"
#include "services/DialogFixture.h"
#include "shell/LocalizeText.h"
#include "shell/MyPopupOpener.h"

namespace pellamo::testing {
namespace {

// The fragments of the services' texts and of the settings' card about the game.
nlohmann::json Fragment() {
    std::ifstream in(std::string(PELLAMO_ASSETS_DIR) + "/../tools/localization/ui_services.json");
    nlohmann::json fragment = nlohmann::json::parse(in);
    std::ifstream about(std::string(PELLAMO_ASSETS_DIR) + "/../tools/localization/ui_about.json");
    fragment["values"].update(nlohmann::json::parse(about)["values"]);
    return fragment;
}

class ServiceTextsTest : public DialogFixture {};

TEST_F(ServiceTextsTest, EveryDialogLabelHasItsTextInAllSevenLanguages) {
    const nlohmann::json fragment = Fragment();
    for (const auto& [token, texts] : fragment["values"].items())
        for (const char* language : {"en", "ru", "de", "fr", "es", "pt", "ko"})
            EXPECT_FALSE(texts.value(language, "").empty()) << token << " " << language;
    platform::Prefs::SetString("StorePageUrl", "https://store.test/pellamo-jigsaw"); // every row of the card
    platform::Prefs::SetString("ContactMail", "help@pellamo.test");
    platform::Prefs::SetInt("IsAskedForRating", 1);
    BuildSurface([](platform::Node& c) {
        BuildTermsAndPrivacyDialog(c);
        MyPopupOpener& stars = BuildRatingFlow(c);
        BuildAboutCard(c, c);
        ParentalGatePopupTemplate(c);
        LikeDialogPopupTemplate(c);
        stars.OpenPopup();
    });
    int labels = 0;
    for (auto* label : canvas->GetComponentsInChildren<LocalizeText>(true)) {
        const std::string token = label->key.empty() ? label->node().name() : label->key;
        EXPECT_TRUE(fragment["values"].contains(token)) << token;
        ++labels;
    }
    EXPECT_GT(labels, 10);
}

} // namespace
} // namespace pellamo::testing
