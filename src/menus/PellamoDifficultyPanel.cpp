/*
 * Shows a page's piece count, the square of piecesPerSide, at start and after each
 * SetPiecesPerSide, both through Refresh.
 */
#include "menus/PellamoDifficultyPanel.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "shell/LocalizeCountedText.h"

namespace pellamo {

void PellamoDifficultyPanel::Start() {
    Refresh();
}

void PellamoDifficultyPanel::SetPiecesPerSide(int n) {
    piecesPerSide = n;
    Refresh();
}

void PellamoDifficultyPanel::Refresh() {
    // Comes before the label check, so the noun gets its count even without difficultyText.
    if (piecesText) piecesText->SetCount(Difficulty());
    if (!difficultyText) {
        platform::Log::Warning("PellamoDifficultyPanel: no difficultyText on " + name());
        return;
    }
    difficultyText->SetText(std::to_string(Difficulty()));
}

} // namespace pellamo
