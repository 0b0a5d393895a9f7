#pragma once
// The game's message popup, ready for MyPopupOpener: a rounded card that grows in over the
// dimmed screen, shows the message it was opened with and closes with its tick button.

namespace platform {
class Node;
}

namespace pellamo {

class MyPopup;

/// Builds one message popup under `parent` (a MyPopupOpener::PopupTemplate): its card grows in
/// from nothing when shown and shrinks away on Close; the tick button closes it.
MyPopup& MessagePopupTemplate(platform::Node& parent);

} // namespace pellamo
