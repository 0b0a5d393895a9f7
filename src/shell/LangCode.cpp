/*
 * Converts language codes to two-letter names and back, with parsing built on LangCodeName so that
 * the two directions agree.
 */
#include "shell/LangCode.h"

#include <cctype>

namespace pellamo {

std::string LangCodeName(LangCode code) {
    switch (code) {
    case LangCode::en: return "en";
    case LangCode::ru: return "ru";
    case LangCode::de: return "de";
    case LangCode::fr: return "fr";
    case LangCode::es: return "es";
    case LangCode::pt: return "pt";
    case LangCode::ko: return "ko";
    }
    // Reached only by a value outside the cases above, such as a number cast to LangCode.
    return "en";
}

std::optional<LangCode> ParseLangCode(std::string_view name) {
    std::string lower(name);
    // The unsigned char cast is needed because tolower is undefined for most negative values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (LangCode code : kAllLangCodes)
        if (LangCodeName(code) == lower) return code;
    return std::nullopt;
}

} // namespace pellamo
