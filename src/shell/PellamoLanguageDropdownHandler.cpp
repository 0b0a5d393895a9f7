#include "shell/PellamoLanguageDropdownHandler.h"

#include "handling/ThemeSoundStandIn.h"
#include "platform/ui/Dropdown.h"

namespace pellamo {

void PellamoLanguageDropdownHandler::Start() {
    LanguageDropdownHandler::Start();
    if (dropdown) changed_ = dropdown->onValueChanged.Subscribe([this](int index) { OnLanguageSelected(index); });
}

void PellamoLanguageDropdownHandler::OnLanguageSelected(int index) {
    // FIXME: through the sound player once it exists.
    ThemeSoundStandIn::PlayClip("Button", "", 1.0f);
    LanguageDropdownHandler::OnLanguageSelected(index);
}

} // namespace pellamo
