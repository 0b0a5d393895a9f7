#pragma once
// LocalizeTextAndAddLevelName: a label whose text names the current category: every "[0]" in the
// token's text becomes the category's localised name.

#include "shell/LocalizeComponent.h"

namespace pellamo {

class LocalizeTextAndAddLevelName : public LocalizeComponent {
protected:
    /// Writes the text with the category's name into the node's Text (no Text: nothing happens).
    bool Apply() override;
};

} // namespace pellamo
