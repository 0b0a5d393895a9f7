#pragma once
// FinishCard: the card over a finished picture that says what the player did: "Well done!", the
// size and the pieces, the play time, and the best time at this size before (or that this one is
// the new best); on the compared daily's board, a button to its leaderboard. Texts follow the language at the moment it is shown.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Node;
class Text;
} // namespace platform

namespace pellamo {

class FinishCard : public platform::Component {
public:
    /// Scene data: the four lines of the card, top to bottom.
    platform::Ref<platform::Text> title, size, time, best;
    /// Scene data: the button that opens the compared daily's leaderboard (shown on its board only).
    platform::Ref<platform::Node> leaderboardButton;

    /// Fills the card for a finish of `piecesPerSide` after `seconds`, beside the best time
    /// before it (none: the first finish at this size), and shows it.
    void Show(int piecesPerSide, int seconds, std::optional<int> previousBestSecs);
    /// Hides the card.
    void Hide();

protected:
    /// On the compared daily's board the time shown becomes the server's once it ranked the run.
    void Awake() override;

private:
    void ShowServerTime();

    platform::Subscription result_;
};

} // namespace pellamo
