#include "platform/io/DataSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace platform {

void DataSync::RequestFlush() {
#ifdef __EMSCRIPTEN__
    // The page's script merges requests: one copy runs at a time, and one more after it if asked.
    // (No "===" in script inside these macros: the formatter splits it into "== =".)
    EM_ASM({
        if (Module.pellamoSyncData) Module.pellamoSyncData();
    });
#endif
}

} // namespace platform
