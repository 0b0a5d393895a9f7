#pragma once
// CoopFlow: the steps of "Play together" a player takes: open a room for the puzzle on the
// difficulty screen, join one by its code, enter the room's board, leave. A refusal shows a toast
// that says why (and the game stays where it is).

#include <functional>
#include <string>

namespace pellamo {

class CoopFlow {
public:
    /// Answers "" on success, else the reason the server gave ("offline", "not_found", ...).
    using Done = std::function<void(const std::string& error)>;

    /// True when the puzzle on the difficulty screen can be shared (a server is set and the
    /// picture is one every player has, not an own photo).
    static bool CanShareCurrentPuzzle();
    /// Opens a room for the current puzzle at the chosen size.
    static void CreateForCurrentPuzzle(Done done);
    /// Joins the room of `code`; on success the room's board opens.
    static void Join(const std::string& code, Done done);
    /// Opens the board of the room the player is in.
    static void EnterBoard();
    /// Leaves the room; from the room's board the menu opens.
    static void Leave();
    /// The player-facing text for a reason from Done.
    static std::string ReasonText(const std::string& error);
};

} // namespace pellamo
