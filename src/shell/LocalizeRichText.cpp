/*
 * ReadyToLocalize settles the label once for the life cycle in the base class, and Apply passes
 * each text through the virtual Format before the label gets it.
 */
#include "shell/LocalizeRichText.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "shell/MyLang.h"

namespace pellamo {

bool LocalizeRichText::ReadyToLocalize() {
    if (!richText) richText = GetComponent<platform::Text>();
    if (richText) return true;
    platform::Log::Warning(TypeName() + ": no rich-text label on \"" + node().name() + "\"");
    return false;
}

bool LocalizeRichText::Apply() {
    if (!richText) return false;
    richText->SetRichText(true);
    richText->SetText(Format(MyLang::Get(Token())));
    return true;
}

} // namespace pellamo
