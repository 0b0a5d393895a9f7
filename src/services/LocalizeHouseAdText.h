#pragma once
// LocalizeHouseAdText: keeps a house advert's label in the current language: the "UI" token
// `key` with "{0}" replaced by the localised name of `categoryName`, again whenever the language
// changes while the advert is on screen.

#include <string>

#include "shell/LocalizeComponent.h"

namespace pellamo {

class LocalizeHouseAdText : public LocalizeComponent {
public:
    /// Scene data: the catalogue's category the text names ("" for a text without a name).
    std::string categoryName;

protected:
    /// Writes the text into the node's Text; nothing before the key is set.
    bool Apply() override;
};

} // namespace pellamo
