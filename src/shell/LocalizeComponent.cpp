/*
 * Creation, enabling and language changes all end in Localize, which calls the subclass's Apply
 * only when ready_ is set and mLanguage differs from the current language.
 */
#include "shell/LocalizeComponent.h"

#include "platform/core/Node.h"
#include "shell/MyLang.h"
#include "shell/MyLocalization.h"

namespace pellamo {

void LocalizeComponent::SetKey(std::string token) {
    key = std::move(token);
    // Without this reset a new key would be skipped while the language stays the same.
    mLanguage.reset();
    Localize();
}

void LocalizeComponent::Localize() {
    if (!ready_) return;
    const LangCode current = MyLang::Language();
    if (mLanguage == current) return;
    if (Apply()) mLanguage = current;
}

std::string LocalizeComponent::Token() const {
    return key.empty() ? node().name() : key;
}

void LocalizeComponent::Awake() {
    ready_ = ReadyToLocalize();
    if (!ready_) return;
    Localize();
    languageChanged_ = MyLocalization::Instance().OnLanguageChanged().Subscribe([this] { Localize(); });
}

void LocalizeComponent::OnEnable() {
    Localize();
}

} // namespace pellamo
