#pragma once
// CoopBoardLink: on the play scene, ties the board to the co-op room the player is in. The
// player's grabs ask the room for a lease (a refused one sends the piece back), moves and drops
// go to the room, and the room's events come back onto the board: pieces held by others show in
// their holder's colour and follow them on the board, pieces placed by anyone fly home, and the
// room's time is the one the finish shows. On a board of one's own it does nothing.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace pellamo {

class JigsawPuzzleControl;
class JigsawPuzzlePart;

class CoopBoardLink : public platform::Component {
public:
    /// The board (scene data).
    platform::Ref<JigsawPuzzleControl> board;
    /// Seconds between two move reports of a held piece.
    double moveInterval = 0.1;

    /// The room's piece id of `part`: row × columns + column, rows counted from the bottom.
    int PieceId(const JigsawPuzzlePart& part) const;
    /// Where `part` lies, in board cells (its home is its column and row).
    platform::Vector2 CellOf(const JigsawPuzzlePart& part) const;

protected:
    void Start() override;
    void Update() override;
    /// Leaving the room's board leaves the room: the next board is the player's own again.
    void OnDestroy() override;

private:
    void OnGrab(JigsawPuzzlePart& part);
    void RetryDue();
    void RetryIfHeld(int id, const std::string& refusal);
    void OnMove(JigsawPuzzlePart& part);
    void OnRelease(JigsawPuzzlePart& part);
    void OnEvent(const nlohmann::json& e);
    void ApplyView();
    void ApplyPiece(const nlohmann::json& piece, float duration);
    void SetHolder(int piece, int player);
    void MoveRemote(int piece, float x, float y);
    void MakeHome(int piece, float duration);
    JigsawPuzzlePart* Part(int piece) const;
    bool Ready() const;

    std::vector<platform::Subscription> subscriptions_;
    std::map<int, int> holders_;    ///< piece → player holding it (others only)
    std::map<int, bool> refused_;   ///< pieces whose grab the room refused while in the hand
    std::set<int> homeLater_;       ///< pieces the room placed while a flight of theirs still ran
    std::map<int, double> retries_; ///< pieces put down while another held them → when to ask again
    double lastMoveAt_ = -1.0;
    bool loaded_ = false;
    double viewDueAt_ = -1.0; ///< game time at which the room's view is laid (-1: not waiting)
    std::string roomId_;      ///< the room this board was laid for; "" on a board of one's own
};

} // namespace pellamo
