#pragma once
// LinkDialogs: "Link a device" on the settings screen (shown when a server is configured), with
// the time of the last sync under it; its card showing this device's one-time code, and the card
// where the code of another device is typed on the keyboard or tapped on the card's keypad.

namespace platform {
class Node;
}

namespace pellamo {

class MyPopup;

/// The settings card under `column`; a tap opens the code card over `canvas`.
platform::Node& BuildLinkCard(platform::Node& column, platform::Node& canvas);
/// The card that asks for a code and shows it.
MyPopup& LinkCodePopup(platform::Node& parent);
/// The card where another device's code is entered.
MyPopup& LinkEnterPopup(platform::Node& parent);

} // namespace pellamo
