/*
 * Passes the token's text to the TextTruncator instead of a Text; without one Apply fails and a
 * later Localize retries.
 */
#include "shell/LocalizeTextTruncator.h"

#include "shell/MyLang.h"
#include "shell/TextTruncator.h"

namespace pellamo {

bool LocalizeTextTruncator::Apply() {
    auto* truncator = GetComponent<TextTruncator>();
    if (!truncator) return false;
    truncator->SetText(MyLang::Get(Token()));
    return true;
}

} // namespace pellamo
