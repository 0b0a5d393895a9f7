/*
 * Fills the finish card's texts from a solved puzzle's size and time, then activates its node. The
 * time is first written from the caller's seconds. A DailyCompared result overwrites it, either
 * within Show or later through the subscription made in Awake.
 */
#include "shell/FinishCard.h"

#include <string>
#include <string_view>

#include "catalogue/ShowPuzzleTime.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "shell/MyLang.h"
#include "sync/DailyCompared.h"

namespace pellamo {

void FinishCard::Show(int piecesPerSide, int seconds, std::optional<int> previousBestSecs) {
    if (title) title->SetText(MyLang::Get("Finish_Well_Done"));
    // For 4 pieces per side the wording is chosen by the count 16, while the placeholder receives
    // 4.
    if (size)
        size->SetText(MyLang::Fill(MyLang::GetCounted("Finish_Size", piecesPerSide * piecesPerSide), "{0}",
                                   std::to_string(piecesPerSide)));
    if (time) time->SetText(MyLang::Fill(MyLang::Get("Finish_Time"), "{0}", ShowPuzzleTime::FormatTime(seconds)));
    if (best) {
        // Equalling the old best is not a new one: 90 against 90 shows the previous best.
        const bool newBest = previousBestSecs && seconds < *previousBestSecs;
        if (newBest) best->SetText(MyLang::Get("Finish_New_Best"));
        else if (previousBestSecs)
            best->SetText(
                MyLang::Fill(MyLang::Get("Finish_Best"), "{0}", ShowPuzzleTime::FormatTime(*previousBestSecs)));
        // Without a previous best neither text was set, so the line is hidden.
        best->node().SetActive(previousBestSecs.has_value());
    }
    if (leaderboardButton) leaderboardButton->SetActive(DailyCompared::Active());
    ShowServerTime();
    node().SetActive(true);
}

void FinishCard::Awake() {
    result_ = DailyCompared::OnResult.Subscribe([this] { ShowServerTime(); });
}

void FinishCard::ShowServerTime() {
    const nlohmann::json& result = DailyCompared::Result();
    // Leaves the time already shown unless an active comparison holds a numeric timeMs.
    if (!time || !DailyCompared::Active() || !result.is_object() || !result.contains("timeMs") ||
        !result["timeMs"].is_number())
        return;
    const double seconds = static_cast<double>(result["timeMs"].get<long long>()) / 1000.0;
    time->SetText(MyLang::Fill(MyLang::Get("Finish_Time"), "{0}", ShowPuzzleTime::FormatTime(seconds)));
}

void FinishCard::Hide() {
    node().SetActive(false);
}

} // namespace pellamo
