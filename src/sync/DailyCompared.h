#pragma once
// DailyCompared: with a server, the puzzle of the day is played in a room of the player's own on
// the server, at 8 x 8 with the date's own cut, so the server times it from the ops it received;
// finishing sends nothing but the room's id, and the date's leaderboard (the best 100 and the
// player's own rank) comes back. Main thread only.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Event.h"

namespace pellamo {

class DailyCompared {
public:
    /// Pieces a side of the compared daily.
    static constexpr int kSide = 8;
    using Done = std::function<void(const std::string& error)>;
    using BoardDone = std::function<void(const nlohmann::json& board)>;

    /// Today's local date, YYYY-MM-DD.
    static std::string Today();
    /// Opens today's daily room and the board ("" when the board opens; else "offline", "date",
    /// "picture" or "failed").
    static void Start(Done done);
    /// True while the player is in a daily room.
    static bool Active();
    /// Tells the server the daily room is done and answers the date's leaderboard (null JSON when
    /// the server refused: not finished, unreachable).
    static void Finish(BoardDone done);
    /// Once the server has timed the daily room, asks for the run's rank (nothing before, or once
    /// it came); Result() and OnResult follow. Asked by itself on the room's finish event.
    static void AskRank();
    /// The leaderboard the server answered once it timed this player's daily (null before).
    static const nlohmann::json& Result();
    /// The date of the daily being played ("" before one opened).
    static const std::string& Date();
    /// Result() arrived: the server finished the daily room and ranked the player.
    static inline platform::Event<> OnResult;
    /// The date's leaderboard as the server keeps it.
    static void Board(const std::string& date, BoardDone done);
    /// "Pellamo daily 2027-01-02 · 8 × 8 · 03:12".
    static std::string ShareText(const std::string& date, long long timeMs);
};

} // namespace pellamo
