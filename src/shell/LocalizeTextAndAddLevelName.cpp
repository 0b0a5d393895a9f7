/*
 * Fills the category name into the token's text; both are read when Apply runs, so a category
 * change alone does not refresh the label.
 */
#include "shell/LocalizeTextAndAddLevelName.h"

#include "catalogue/PuzzleLevels.h"
#include "platform/ui/Text.h"
#include "shell/MyLang.h"

namespace pellamo {

bool LocalizeTextAndAddLevelName::Apply() {
    auto* text = GetComponent<platform::Text>();
    if (!text) return false;
    std::string value = MyLang::Get(Token());
    const std::string name = PuzzleLevels::currentCategory().LocalizedName();
    // Searching resumes after the inserted name, so a "[0]" inside the name is not replaced again.
    for (auto at = value.find("[0]"); at != std::string::npos; at = value.find("[0]", at + name.size()))
        value.replace(at, 3, name);
    text->SetText(std::move(value));
    return true;
}

} // namespace pellamo
