/*
 * Plays the theme sound "Button" for a language choice, then passes the index to the base class,
 * whose Start runs before this class checks `dropdown` and subscribes.
 */
#include "shell/PellamoLanguageDropdownHandler.h"

#include "platform/ui/Dropdown.h"
#include "shell/MySounds.h"

namespace pellamo {

void PellamoLanguageDropdownHandler::Start() {
    LanguageDropdownHandler::Start();
    if (dropdown) changed_ = dropdown->onValueChanged.Subscribe([this](int index) { OnLanguageSelected(index); });
}

void PellamoLanguageDropdownHandler::OnLanguageSelected(int index) {
    MySounds::PlayClip("Button");
    LanguageDropdownHandler::OnLanguageSelected(index);
}

} // namespace pellamo
