#include "shell/LocalizeText.h"

#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "shell/MyLang.h"

namespace pellamo {

void LocalizeText::SetKey(std::string token) {
    key = std::move(token);
    Localize();
}

void LocalizeText::Localize() {
    auto* text = GetComponent<platform::Text>();
    if (!text) return;
    text->SetText(MyLang::Get(key.empty() ? node().name() : key));
}

void LocalizeText::Awake() { Localize(); }

void LocalizeText::OnEnable() { Localize(); }

} // namespace pellamo
