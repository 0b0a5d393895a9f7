#pragma once
// LocalizeCountedText: keeps the Text on its node showing the form of one counted "UI" token that
// fits `count` in the current language ("1 piece", "64 детали"), following language changes.
#include "shell/LocalizeComponent.h"

namespace pellamo {

class LocalizeCountedText : public LocalizeComponent {
public:
    /// Scene data: the number the text counts.
    long long count = 0;
    /// Counts `n` from now on and shows its form at once.
    void SetCount(long long n);

protected:
    /// Writes MyLang::GetCounted(token, count) into the node's Text (no Text: nothing happens).
    bool Apply() override;
};

} // namespace pellamo
