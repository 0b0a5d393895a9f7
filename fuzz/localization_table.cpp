// Fuzzes the localisation table: MyLocalization loads "LocalizationData_Pellamo.json" from the
// assets folder on first use. A table it cannot use fails with LocalizationError and nothing
// else; a table it takes answers every token it holds with the text it holds.

#include <cstddef>
#include <cstdint>

#include "shell/MyLocalization.h"
#include "support/FuzzSupport.h"

using fuzzsupport::Require;
using pellamo::MyLocalization;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzsupport::FreshWorld();
    fuzzsupport::WriteScratchFile(std::string(MyLocalization::kTableResource) + ".json", fuzzsupport::Text(data, size));
    MyLocalization* store = nullptr;
    try {
        store = &MyLocalization::Instance();
    } catch (const pellamo::LocalizationError&) {
        return 0;
    }
    for (const auto& [section, languages] : store->localizationDict())
        for (const auto& [language, tokens] : languages)
            for (const auto& [token, text] : tokens)
                Require(store->GetLocalizedString(token, language, section) == text,
                        "a token does not answer its text");
    (void)store->GetLocalizedString("NoSuchToken", pellamo::LangCode::en, "UI");
    return 0;
}
