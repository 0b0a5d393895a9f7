/*
 * Opens the platform's privacy options form and, if hideIfConsentNotNeeded is set, shows or hides
 * its own node once at Start by whether those options are required.
 */
#include "services/ConsentStatusButton.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/sdk/ConsentController.h"

namespace pellamo {

void ConsentStatusButton::Start() {
    if (hideIfConsentNotNeeded) node().SetActive(platform::ConsentController::IsPrivacyOptionsRequired());
}

void ConsentStatusButton::ShowConsentStatusDialog() {
    platform::ConsentController::ShowPrivacyOptionsForm([](const std::string& error) {
        if (!error.empty()) platform::Log::Error("ConsentStatusButton: privacy options failed: " + error);
    });
}

} // namespace pellamo
