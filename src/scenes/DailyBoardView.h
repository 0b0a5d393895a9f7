#pragma once
// DailyBoardView: the card of the compared daily's leaderboard, opened from the finish card. It
// shows the date and the size, the player's own rank and time as the server measured them, the
// best 100 in a list that scrolls (the player's own row marked), and "Share", which hands the
// short text ("Pellamo daily 2027-01-02 · 8 × 8 · 03:12") to the system's share path. Until the
// server has ranked the run it says it is timing it, and fills in when the answer comes.

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Node;
class Text;
} // namespace platform

namespace pellamo {

class MyPopup;

class DailyBoardView : public platform::Component {
public:
    /// Scene data: the lines the board fills, and the scrolled list's content.
    platform::Ref<platform::Text> subtitle, rank, share;
    platform::Ref<platform::Node> rows;

    /// Fills the card from `board` (the server's answer: date, top, you); null shows the wait.
    void Fill(const nlohmann::json& board);
    /// The text Share hands on ("" before the server ranked the run).
    const std::string& shareText() const { return shareText_; }
    /// Shares shareText() through the system's share path (a small text file, as the room's invite).
    void Share() const;

protected:
    void Start() override;

private:
    void AddRow(const nlohmann::json& entry, int index);
    void AskAgainLater();

    platform::Subscription result_;
    std::string shareText_;
};

/// The leaderboard card under `parent`.
MyPopup& DailyBoardPopup(platform::Node& parent);
/// Opens the leaderboard card over the scene of `at`.
void OpenDailyBoardFrom(platform::Node& at);

} // namespace pellamo
