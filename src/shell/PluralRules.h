#pragma once
// PluralRules: the plural category a count takes in each language (the standard CLDR categories
// for whole numbers), so a counted noun can read "1 деталь", "2 детали", "5 деталей".

#include <string_view>

#include "shell/LangCode.h"

namespace pellamo {

class PluralRules {
public:
    /// The category of the whole number `n` in `lang`: "one", "few", "many" or "other".
    static std::string_view CategoryFor(LangCode lang, long long n);
    /// The categories `lang` uses for whole numbers, space-separated: the table carries a form of
    /// each counted token for each of them.
    static std::string_view CategoriesOf(LangCode lang);
};

} // namespace pellamo
