#pragma once
// Scene data of the services: the terms and privacy dialog, the ad schedule's object, the banner
// strip and the parental gate.

namespace platform {
class Node;
class Scene;
} // namespace platform

namespace pellamo {

class MyPopup;
class TermsAndPrivacyDialog;

/// The first-start terms and privacy dialog over the whole of `canvas` (starts inactive; the ad
/// schedule shows it while the terms are not accepted).
TermsAndPrivacyDialog& BuildTermsAndPrivacyDialog(platform::Node& canvas);
/// The ad schedule's root object, waiting for `dialog`.
void BuildAdSchedule(platform::Scene& scene, TermsAndPrivacyDialog& dialog);
/// The strip at the bottom of `canvas` that the banner lies on.
void BuildBannerAreaSpacer(platform::Node& canvas);
/// The parental gate popup under `parent` (a MyPopupOpener::PopupTemplate): the challenge in
/// words, the typed digits and a keypad of ten digit keys; the cross cancels.
MyPopup& ParentalGatePopupTemplate(platform::Node& parent);
/// An object under `canvas` that opens outside links through the parental gate when the settings
/// ask for one; answers the opener.
class ParentalGateOpenURL;
ParentalGateOpenURL& BuildParentalGateLinkOpener(platform::Node& canvas);

} // namespace pellamo
