#pragma once
// LocalizeText: keeps the Text on its node showing the current language's text of one "UI" token.
// The token is `key`, or the node's own name when `key` is empty, so a scene can simply name a
// label after its token.

#include "shell/LocalizeComponent.h"

namespace pellamo {

class LocalizeText : public LocalizeComponent {
protected:
    /// Writes MyLang::Get(token) into the node's Text (no Text: nothing happens).
    bool Apply() override;
};

} // namespace pellamo
