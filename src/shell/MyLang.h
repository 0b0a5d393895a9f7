#pragma once
// MyLang: texts by token. Until the localisation table is read it asks the same hook the catalogue
// asks (CatalogueTexts), so one installed lookup serves both; with none installed every token
// comes back framed by "#", as a missing text does.
// FIXME: replace with the localisation table lookup.

#include <string>
#include <string_view>

namespace pellamo {

class MyLang {
public:
    /// The text of `token` in section "UI"; "#token#" while no table is loaded.
    static std::string Get(std::string_view token);
    /// The text of `token` in `section`; "#token#" while no table is loaded.
    static std::string Get(std::string_view token, std::string_view section);
};

} // namespace pellamo
