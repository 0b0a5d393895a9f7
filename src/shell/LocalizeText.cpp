/*
 * Fetches the text for Token() and writes it to the node's Text, reporting failure without one so
 * that Localize retries.
 */
#include "shell/LocalizeText.h"

#include "platform/ui/Text.h"
#include "shell/MyLang.h"

namespace pellamo {

bool LocalizeText::Apply() {
    auto* text = GetComponent<platform::Text>();
    if (!text) return false;
    text->SetText(MyLang::Get(Token()));
    return true;
}

} // namespace pellamo
