#include "shell/MyLang.h"

namespace pellamo {

std::string MyLang::Get(std::string_view token) { return "#" + std::string(token) + "#"; }

std::string MyLang::Get(std::string_view token, std::string_view section) {
    (void)section;
    return Get(token);
}

} // namespace pellamo
