/*
 * Builds the menu by walking kAllLangCodes, so an option's position in the Dropdown equals its
 * language's position in that array, and OnLanguageSelected uses the same position to turn an
 * index back into a language for MyLang.
 */
#include "shell/LanguageDropdownHandler.h"

#include "platform/io/Resources.h"
#include "platform/ui/Dropdown.h"
#include "shell/MyLang.h"

namespace pellamo {

void LanguageDropdownHandler::Start() {
    BuildOptions();
}

void LanguageDropdownHandler::BuildOptions() {
    if (!dropdown) dropdown = GetComponent<platform::Dropdown>();
    if (!dropdown) return;
    dropdown->ClearOptions();
    std::vector<platform::Dropdown::OptionData> options;
    int current = 0;
    for (std::size_t i = 0; i < kAllLangCodes.size(); ++i) {
        const std::string name = LangCodeName(kAllLangCodes[i]);
        platform::Dropdown::OptionData option{MyLang::Get(name), {}};
        const std::string flag = "Sprites/Flags/" + name;
        // A language without a flag resource still gets its option, so later positions do not
        // shift.
        if (platform::Resources::Exists(flag)) option.image = platform::Sprite::Load(flag);
        options.push_back(std::move(option));
        if (kAllLangCodes[i] == MyLang::Language()) current = static_cast<int>(i);
    }
    dropdown->AddOptions(std::move(options));
    // Without notifying, so building the menu does not count as a choice.
    dropdown->SetValueWithoutNotify(current);
    dropdown->RefreshShownValue();
}

void LanguageDropdownHandler::OnLanguageSelected(int index) {
    if (index < 0 || index >= static_cast<int>(kAllLangCodes.size())) return;
    MyLang::SetLanguage(kAllLangCodes[index]);
}

} // namespace pellamo
