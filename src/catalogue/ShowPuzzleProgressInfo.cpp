/*
 * Reads the stored percentage and writes it to whichever of the two outputs exists. Start does
 * this once; later changes appear only when Refresh is called again.
 */
#include "catalogue/ShowPuzzleProgressInfo.h"

#include "catalogue/PuzzleProgressSaver.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace pellamo {

std::string ShowPuzzleProgressInfo::ProgressText(int progress) const {
    return std::to_string(progress) + "<size=" + std::to_string(sizePercentage) + ">%</size>";
}

void ShowPuzzleProgressInfo::Start() {
    Refresh();
}

void ShowPuzzleProgressInfo::Refresh() {
    const int progress = PuzzleProgressSaver::GetPuzzleProgress();
    if (!text) text = GetComponent<platform::Text>();
    if (!image) image = GetComponent<platform::UiImage>();
    if (text) text->SetText(ProgressText(progress));
    // The cast matters: 45 gives a fill of 0.45, where integer division would give 0.
    if (image) image->SetFillAmount(static_cast<float>(progress) / 100.0f);
}

} // namespace pellamo
