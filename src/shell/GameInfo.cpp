/*
 * Returns a string literal, which lives for the whole program and must not be freed.
 */
#include "shell/GameInfo.h"

namespace pellamo {

const char* GameVersionText() {
    return "1.0.0";
}

} // namespace pellamo
