#pragma once
// FinishCard: the card over a finished picture that says what the player did: "Well done!", the
// size and the pieces, the play time, and the best time at this size before (or that this one is
// the new best). Texts follow the language at the moment it is shown.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace pellamo {

class FinishCard : public platform::Component {
public:
    /// Scene data: the four lines of the card, top to bottom.
    platform::Ref<platform::Text> title, size, time, best;

    /// Fills the card for a finish of `piecesPerSide` after `seconds`, beside the best time
    /// before it (none: the first finish at this size), and shows it.
    void Show(int piecesPerSide, int seconds, std::optional<int> previousBestSecs);
    /// Hides the card.
    void Hide();
};

} // namespace pellamo
