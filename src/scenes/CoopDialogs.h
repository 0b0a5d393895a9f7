#pragma once
// CoopDialogs: the screens of "Play together": the difficulty screen's button that opens a room,
// the card of an open room (its code, a link to share, Start), the menu's Join button and its
// card, where a code is typed on the keyboard or tapped on the card's own keypad.

namespace platform {
class Node;
}

namespace pellamo {

class MyPopup;

/// The difficulty screen's "Play together" button under `parent` (inactive without a server or
/// for an own photo); a tap opens a room and then its card.
platform::Node& BuildPlayTogetherButton(platform::Node& parent);
/// What a tap on the "Play together" button `at` does: opens a room, then its card.
void PlayTogetherFrom(platform::Node& at);
/// The card of the room the player is in.
MyPopup& RoomCardPopup(platform::Node& parent);
/// The card where a room code is entered.
MyPopup& JoinRoomPopup(platform::Node& parent);

} // namespace pellamo
