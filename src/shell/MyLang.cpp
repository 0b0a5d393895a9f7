#include "shell/MyLang.h"

#include "catalogue/CatalogueTexts.h"

namespace pellamo {

std::string MyLang::Get(std::string_view token) { return Get(token, "UI"); }

std::string MyLang::Get(std::string_view token, std::string_view section) {
    return CatalogueTexts::Get(std::string(token), std::string(section));
}

} // namespace pellamo
