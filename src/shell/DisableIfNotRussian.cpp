/*
 * Tests the language once, at start, and switches the node off for any value but ru.
 */
#include "shell/DisableIfNotRussian.h"

#include "platform/core/Node.h"
#include "shell/MyLang.h"

namespace pellamo {

void DisableIfNotRussian::Start() {
    if (MyLang::Language() != LangCode::ru) node().SetActive(false);
}

} // namespace pellamo
