#pragma once
// CoopRoom: the room of "Play together" that this player is in, and its conversation with the
// game server: create or join, the snapshot of the board, the room's events, and the player's
// own ops (grab, move, drop, release), each with an op id of its own so a retry after a lost
// answer is never applied twice. Main thread only. The room id and the token stay in memory; the
// player shares only the short code.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Event.h"

namespace pellamo {

class CoopRoom {
public:
    /// Most players in one room (the server enforces it too).
    static constexpr int kMaxPlayers = 20;
    /// Characters a room code is made of, and its length.
    static constexpr const char* kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    static constexpr std::size_t kCodeLength = 6;

    enum class Phase { None, Opening, InRoom };

    struct Player {
        int id = 0;
        std::string name;
        std::string colour; ///< "#RRGGBB"
        bool left = false;
    };

    /// What a room is: its picture, its grid and the seed every client cuts it with.
    struct Board {
        std::string picture;
        int columns = 0;
        int rows = 0;
        int seed = 0;
    };

    /// Answers once the room is open (empty `error`) or could not be (a player-facing reason id:
    /// "offline", "not_found", "code_expired", "room_full", "unavailable", "failed").
    using Opened = std::function<void(const std::string& error)>;

    /// Opens a new room for `board`.
    static void Create(const Board& board, Opened opened);
    /// Enters the room another route of the server opens (the daily's own room): POSTs `body` to
    /// `path` with `bearer`, whose answer is shaped as Create's; then as Create.
    static void OpenFrom(const std::string& path, const nlohmann::json& body, const std::string& bearer, Opened opened);
    /// The room's id while in one ("" otherwise).
    static std::string roomId();
    /// Joins the room of `code` (case and spaces do not matter); a malformed code fails at once.
    static void Join(const std::string& code, Opened opened);
    /// Leaves the room (the server gives this player's leases back); nothing when in none.
    static void Leave();
    /// Reads the snapshot again (after the board was rebuilt); OnSnapshot follows.
    static void Resync();

    /// Normalises a typed code: upper case, spaces and dashes dropped; "" when it cannot be one.
    static std::string NormaliseCode(const std::string& typed);

    static Phase phase();
    static bool InRoom() { return phase() == Phase::InRoom; }
    static const std::string& code();
    static const Board& board();
    /// This player's id in the room (-1 when in none).
    static int you();
    static const std::vector<Player>& players();
    /// Players who have not left.
    static int PlayersPresent();
    /// The colour of player `id` ("#808080" when unknown).
    static std::string ColourOf(int id);
    /// The last snapshot's "pieces" array (null before one).
    static const nlohmann::json& snapshotPieces();
    /// The room's finish time in ms once it is finished, else -1.
    static long long finishedTimeMs();
    /// The link to share for the room's code.
    static std::string ShareLink();

    // ----- the player's own ops -----
    /// Asks for the lease on `piece`'s group; `answered` gets "" when granted, else the reason
    /// ("lease_held" another player holds it, "placed", "finished", "unavailable", ...).
    static void Grab(int piece, std::function<void(const std::string& refusal)> answered);
    /// Tells the others where the held group is (cells).
    static void Move(int piece, float x, float y);
    /// Drops the held group with `piece` at (x, y) cells; the server decides what happens.
    /// `answered` (optional) gets "" when the drop was taken, else the reason, as for Grab.
    static void Drop(int piece, float x, float y, std::function<void(const std::string& refusal)> answered = nullptr);
    /// Gives the lease back; the group stays where it is.
    static void Release(int piece);
    /// Sends the next waiting op when its time has come (an op the rate limit turned away waits
    /// a moment); the room's board calls it every frame.
    static void Pump();

    /// Every event of the room, in order, the player's own included (its JSON data).
    static inline platform::Event<const nlohmann::json&> OnRoomEvent;
    /// A snapshot arrived (on opening the room and on Resync).
    static inline platform::Event<> OnSnapshot;
    /// The room changed: players joined or left, the phase changed.
    static inline platform::Event<> OnChanged;
};

} // namespace pellamo
