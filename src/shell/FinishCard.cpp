#include "shell/FinishCard.h"

#include <string>
#include <string_view>

#include "catalogue/ShowPuzzleTime.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "shell/MyLang.h"

namespace pellamo {
namespace {

// The token's text with "{index}" replaced by `value` wherever it stands.
std::string Filled(std::string text, std::string_view index, const std::string& value) {
    const std::string mark = "{" + std::string(index) + "}";
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

} // namespace

void FinishCard::Show(int piecesPerSide, int seconds, std::optional<int> previousBestSecs) {
    if (title) title->SetText(MyLang::Get("Finish_Well_Done"));
    if (size)
        size->SetText(Filled(MyLang::GetCounted("Finish_Size", piecesPerSide * piecesPerSide), "0",
                             std::to_string(piecesPerSide)));
    if (time) time->SetText(Filled(MyLang::Get("Finish_Time"), "0", ShowPuzzleTime::FormatTime(seconds)));
    if (best) {
        const bool newBest = previousBestSecs && seconds < *previousBestSecs;
        if (newBest) best->SetText(MyLang::Get("Finish_New_Best"));
        else if (previousBestSecs)
            best->SetText(Filled(MyLang::Get("Finish_Best"), "0", ShowPuzzleTime::FormatTime(*previousBestSecs)));
        best->node().SetActive(previousBestSecs.has_value());
    }
    node().SetActive(true);
}

void FinishCard::Hide() {
    node().SetActive(false);
}

} // namespace pellamo
