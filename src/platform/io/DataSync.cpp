#include "platform/io/DataSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace platform {

void DataSync::RequestFlush() {
#ifdef __EMSCRIPTEN__
    // The page's script merges requests: one copy runs at a time, and one more after it if asked.
    // The body is JavaScript, which clang-format would break ("== =").
    // clang-format off
    EM_ASM({
        if (typeof Module.pellamoSyncData === 'function') Module.pellamoSyncData();
    });
    // clang-format on
#endif
}

} // namespace platform
