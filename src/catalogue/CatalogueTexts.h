#pragma once
// CatalogueTexts: how catalogue records reach the localisation table without depending on it.
// The localisation installs its lookup once it has loaded; until then every lookup misses.

#include <functional>
#include <string>

namespace pellamo {

class CatalogueTexts {
public:
    /// Answers the text of `token` in `section`, in English when `english` is true, else in the
    /// current language; a miss answers the token framed by "#".
    using Lookup = std::function<std::string(const std::string& token, const std::string& section, bool english)>;

    /// Installs the lookup (null restores the default that always misses). Main thread only.
    static void SetLookup(Lookup lookup);
    /// The text of `token` in `section` through the installed lookup.
    static std::string Get(const std::string& token, const std::string& section, bool english = false);
};

} // namespace pellamo
