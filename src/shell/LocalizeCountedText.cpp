#include "shell/LocalizeCountedText.h"

#include "platform/ui/Text.h"
#include "shell/MyLang.h"

namespace pellamo {

void LocalizeCountedText::SetCount(long long n) {
    if (n == count && mLanguage) return;
    count = n;
    mLanguage.reset(); // the language is unchanged, the form may not be
    Localize();
}

bool LocalizeCountedText::Apply() {
    auto* text = GetComponent<platform::Text>();
    if (!text) return false;
    text->SetText(MyLang::GetCounted(Token(), count));
    return true;
}

} // namespace pellamo
