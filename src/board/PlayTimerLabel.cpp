/*
 * Turns the board's play time into whole seconds and rewrites the text only when that number
 * changes. Start, a changed timer setting and each frame all end in LateUpdate, which asks
 * SecondsShown for the value.
 */
#include "board/PlayTimerLabel.h"

#include <cmath>

#include "board/JigsawPuzzleControl.h"
#include "catalogue/PlayOptions.h"
#include "catalogue/ShowPuzzleTime.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"

namespace pellamo {

void PlayTimerLabel::Start() {
    if (!shownPart && text) shownPart = &text->node();
    settingChanged_ = PlayOptions::OnShowTimerChanged.Subscribe([this] { Apply(); });
    Apply();
}

void PlayTimerLabel::Apply() {
    if (shownPart) shownPart->SetActive(PlayOptions::ShowTimer());
    // No shown time is negative, so -1 makes the LateUpdate below rewrite the text even if the
    // seconds are the same.
    shownSeconds_ = -1;
    LateUpdate();
}

void PlayTimerLabel::LateUpdate() {
    const auto seconds = SecondsShown();
    if (!seconds || *seconds == shownSeconds_ || !text) return;
    shownSeconds_ = *seconds;
    text->SetText(ShowPuzzleTime::FormatTime(static_cast<double>(*seconds)));
}

std::optional<int> PlayTimerLabel::SecondsShown() const {
    if (!PlayOptions::ShowTimer() || !puzzleControl) return std::nullopt;
    // 59.9 shows as 59, and a negative time as 0.
    return static_cast<int>(std::floor(std::max(0.0, puzzleControl->PuzzlePlayTimeSecsNew)));
}

void PlayTimerLabel::DescribeState(nlohmann::ordered_json& node) const {
    const auto seconds = SecondsShown();
    node["timer"] = seconds ? nlohmann::ordered_json(*seconds) : nlohmann::ordered_json(nullptr);
}

} // namespace pellamo
