/*
 * Squares the stored pieces per side once, at start; a later change of the record is not picked
 * up.
 */
#include "catalogue/ShowPuzzlePiecesCount.h"

#include "catalogue/PuzzleProgressSaver.h"
#include "platform/ui/Text.h"

namespace pellamo {

std::string ShowPuzzlePiecesCount::PiecesText() {
    // Widened before multiplying, so the square is not limited to the range of int.
    const long long n = PuzzleProgressSaver::GetPuzzlePiecesPerSide();
    return std::to_string(n * n);
}

void ShowPuzzlePiecesCount::Start() {
    if (!text) text = GetComponent<platform::Text>();
    if (text) text->SetText(PiecesText());
}

} // namespace pellamo
