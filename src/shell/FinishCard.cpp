#include "shell/FinishCard.h"

#include <string>
#include <string_view>

#include "catalogue/ShowPuzzleTime.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "shell/MyLang.h"

namespace pellamo {

void FinishCard::Show(int piecesPerSide, int seconds, std::optional<int> previousBestSecs) {
    if (title) title->SetText(MyLang::Get("Finish_Well_Done"));
    if (size)
        size->SetText(MyLang::Fill(MyLang::GetCounted("Finish_Size", piecesPerSide * piecesPerSide), "{0}",
                                   std::to_string(piecesPerSide)));
    if (time) time->SetText(MyLang::Fill(MyLang::Get("Finish_Time"), "{0}", ShowPuzzleTime::FormatTime(seconds)));
    if (best) {
        const bool newBest = previousBestSecs && seconds < *previousBestSecs;
        if (newBest) best->SetText(MyLang::Get("Finish_New_Best"));
        else if (previousBestSecs)
            best->SetText(
                MyLang::Fill(MyLang::Get("Finish_Best"), "{0}", ShowPuzzleTime::FormatTime(*previousBestSecs)));
        best->node().SetActive(previousBestSecs.has_value());
    }
    node().SetActive(true);
}

void FinishCard::Hide() {
    node().SetActive(false);
}

} // namespace pellamo
