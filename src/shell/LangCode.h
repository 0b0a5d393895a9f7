#pragma once
// LangCode: the seven languages of the game. The order is also the order of the language menu.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pellamo {

enum class LangCode : int32_t { en = 0, ru = 1, de = 2, fr = 3, es = 4, pt = 5, ko = 6 };

/// Every language in enumeration (menu) order.
inline constexpr std::array<LangCode, 7> kAllLangCodes = {LangCode::en, LangCode::ru, LangCode::de, LangCode::fr,
                                                          LangCode::es, LangCode::pt, LangCode::ko};

/// The language's name, e.g. "de" (also its token for the display name and its flag's file name).
std::string LangCodeName(LangCode code);
/// The language named `name` without regard to case; nothing when no language has that name.
std::optional<LangCode> ParseLangCode(std::string_view name);

} // namespace pellamo
