#include "shell/PluralRules.h"

namespace pellamo {
namespace {

// Russian: 1, 21, 101 take "one"; 2-4, 22-24 take "few"; the rest, the teens included, "many".
std::string_view RussianCategory(long long n) {
    const long long last = n % 10, lastTwo = n % 100;
    if (last == 1 && lastTwo != 11) return "one";
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return "few";
    return "many";
}

} // namespace

std::string_view PluralRules::CategoryFor(LangCode lang, long long n) {
    if (n < 0) n = -n;
    switch (lang) {
    case LangCode::ru: return RussianCategory(n);
    case LangCode::fr: return n <= 1 ? "one" : "other"; // French counts 0 with 1
    case LangCode::ko: return "other";
    case LangCode::en:
    case LangCode::de:
    case LangCode::es:
    case LangCode::pt: break; // European Portuguese: only 1 is singular
    }
    return n == 1 ? "one" : "other";
}

std::string_view PluralRules::CategoriesOf(LangCode lang) {
    switch (lang) {
    case LangCode::ru: return "one few many";
    case LangCode::ko: return "other";
    default: return "one other";
    }
}

} // namespace pellamo
