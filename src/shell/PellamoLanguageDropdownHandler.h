#pragma once
// PellamoLanguageDropdownHandler: the game's language menu. It builds the options as
// LanguageDropdownHandler does, listens to the Dropdown itself, and plays the button sound when a
// language is chosen.

#include "platform/core/Event.h"
#include "shell/LanguageDropdownHandler.h"

namespace pellamo {

class PellamoLanguageDropdownHandler : public LanguageDropdownHandler {
public:
    /// Plays "Button", then makes the language at `index` current and stores it.
    void OnLanguageSelected(int index) override;

    void Start() override;

private:
    platform::Subscription changed_;
};

} // namespace pellamo
