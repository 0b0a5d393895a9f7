// PhotoPicker in the browser: the page's Module.pellamoPickPhoto() opens its file input. The tap
// that asked is still the page's latest user activation, so the browser lets the chooser open.
#include <emscripten/emscripten.h>

#include "platform/core/Log.h"
#include "platform/sdk/PhotoPicker.h"

namespace platform {
namespace {
// Answers 1 when the page has a chooser and took the request.
EM_JS(int, AskPageForPhoto, (), {
    if (typeof Module.pellamoPickPhoto != 'function') return 0;
    return Module.pellamoPickPhoto() ? 1 : 0;
});
} // namespace

bool PhotoPicker::Open() {
    if (AskPageForPhoto() != 0) return true;
    Log::Warning("PhotoPicker: the page offers no photo chooser (Module.pellamoPickPhoto)");
    return false;
}

} // namespace platform
