/*
 * Looks up the best time of the current puzzle after each frame's updates and touches the text
 * only when the time or the language has changed. Polling this way picks up a new puzzle or size
 * without any event.
 */
#include "menus/ShowBestTime.h"

#include "catalogue/AppSettings.h"
#include "catalogue/PuzzleBestRecords.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "catalogue/ShowPuzzleTime.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "shell/MyLang.h"

namespace pellamo {

std::optional<int> ShowBestTime::Current() {
    const auto info = PuzzleLevels::currentPuzzleInfo();
    if (!info) return std::nullopt;
    const auto record = PuzzleProgressSaver::GetPuzzleProgressData();
    // A record with progress 0 counts as not started, so the size chosen for new boards is used.
    const int n = record && record->Progress > 0 ? PuzzleProgressSaver::GetPuzzlePiecesPerSide()
                                                 : AppSettings::PuzzlePiecesPerSide();
    return PuzzleBestRecords::BestSeconds(info->id, n);
}

void ShowBestTime::Start() {
    if (!shownPart && text) shownPart = &text->node();
    // Runs one pass at once, so the part is set right without waiting for the next LateUpdate.
    LateUpdate();
}

void ShowBestTime::LateUpdate() {
    const std::optional<int> best = Current();
    const LangCode language = MyLang::Language();
    // applied_ forces the first pass: with no best time, best and shown_ are both empty, and the
    // part would otherwise never be hidden.
    if (applied_ && best == shown_ && language == language_) return;
    applied_ = true;
    shown_ = best;
    language_ = language;
    if (shownPart) shownPart->SetActive(best.has_value());
    if (best && text) text->SetText(MyLang::Fill(MyLang::Get("Finish_Best"), "{0}", ShowPuzzleTime::FormatTime(*best)));
}

void ShowBestTime::DescribeState(nlohmann::ordered_json& node) const {
    node["bestTime"] = shown_ ? nlohmann::ordered_json(*shown_) : nlohmann::ordered_json(nullptr);
}

} // namespace pellamo
