/*
 * Turns a token's text into the node's active state, where only a trimmed, case-insensitive "yes"
 * shows it.
 */
#include "shell/LocalizeShowHideObj.h"

#include <cctype>

#include "platform/core/Node.h"
#include "shell/MyLang.h"

namespace pellamo {

bool LocalizeShowHideObj::IsShown(const std::string& value) {
    std::size_t b = 0, e = value.size();
    while (b < e && std::isspace(static_cast<unsigned char>(value[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(value[e - 1]))) --e;
    if (e - b != 3) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(value[b + i])) != "YES"[i]) return false;
    return true;
}

bool LocalizeShowHideObj::Apply() {
    // The subscription made in Awake outlives hiding, so a later language change can show the node
    // again.
    node().SetActive(IsShown(MyLang::Get(Token())));
    return true;
}

} // namespace pellamo
