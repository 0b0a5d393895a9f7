#pragma once
// LocalizeTextTruncator: hands the token's text to the TextTruncator on its node, which shortens
// it to fit the label.

#include "shell/LocalizeComponent.h"

namespace pellamo {

class LocalizeTextTruncator : public LocalizeComponent {
protected:
    /// Passes MyLang::Get(token) to the node's TextTruncator (none: nothing happens).
    bool Apply() override;
};

} // namespace pellamo
