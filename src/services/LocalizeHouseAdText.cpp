/*
 * Rebuilds an advert label from its token and a freshly looked-up category name, so both parts
 * follow the language.
 */
#include "services/LocalizeHouseAdText.h"

#include "catalogue/CatalogueTexts.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "services/HouseAdViews.h"

namespace pellamo {

bool LocalizeHouseAdText::Apply() {
    auto* text = GetComponent<platform::Text>();
    if (!text || key.empty()) return false;
    // Tokens without a name, such as the play button's, skip the lookup.
    const std::string name = categoryName.empty() ? std::string() : CatalogueTexts::Get(categoryName, "Puzzles");
    text->SetText(HouseAdCaption(key.c_str(), name));
    return true;
}

} // namespace pellamo
