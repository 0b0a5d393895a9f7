#include "catalogue/ShowPuzzleTime.h"

#include <algorithm>
#include <cstdio>

#include "catalogue/PuzzleProgressSaver.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Text.h"

namespace pellamo {

std::string ShowPuzzleTime::FormatTime(double seconds) {
    // A negative time can only come from a damaged record; it shows as nothing played.
    const int s = std::max(0, platform::RoundToEven(seconds));
    char buf[32];
    if (s < 3600) std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    else std::snprintf(buf, sizeof buf, "%d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60);
    return buf;
}

void ShowPuzzleTime::Start() {
    if (!text) text = GetComponent<platform::Text>();
    const auto record = PuzzleProgressSaver::GetPuzzleProgressData();
    if (text) text->SetText(FormatTime(record ? record->PuzzleTimeSecs : 0));
}

} // namespace pellamo
