/*
 * Increments before returning, so the first id is 1.
 */
#include "platform/core/ComponentTypeId.h"

namespace platform {

int ComponentTypeId::Next() {
    static int last = 0;
    return ++last;
}

} // namespace platform
