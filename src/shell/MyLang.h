#pragma once
// MyLang: texts by token. A stand-in until the localisation table is read: every token comes back
// framed by "#", as a missing text does.
// FIXME: replace with the localisation table lookup.

#include <string>
#include <string_view>

namespace pellamo {

class MyLang {
public:
    /// The text of `token` in the default section; "#token#" while no table is loaded.
    static std::string Get(std::string_view token);
    /// The text of `token` in `section`; "#token#" while no table is loaded.
    static std::string Get(std::string_view token, std::string_view section);
};

} // namespace pellamo
