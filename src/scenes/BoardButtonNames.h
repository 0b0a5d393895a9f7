#pragma once
// The names of the play scene's top-bar buttons: each button gets a name tag, a label hanging
// under it on a thin stem ("Name Tag <button>" on the canvas), and the first board a player opens
// shows them all for a few seconds.

namespace platform {
class Node;
}

namespace pellamo {

/// The preference that remembers that the board's button names were shown once.
inline constexpr const char* kBoardButtonNamesShownKey = "BoardButtonNamesShown";

/// Gives the top-bar buttons of the play scene's `canvas` (found among its children by name)
/// their name tags, staircased so that no label covers another or another's stem, and adds the
/// first board's showing of them all. Call after the buttons are built.
void BuildBoardButtonNames(platform::Node& canvas);

} // namespace pellamo
