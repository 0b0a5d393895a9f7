#include "platform/sdk/Announcer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"

namespace platform {
namespace {

std::vector<std::string>& Kept() {
    static ProcessLocal<std::vector<std::string>> kept;
    return *kept;
}

#ifdef __EMSCRIPTEN__
// The page's live region speaks what it is given; the same words again need a fresh node text,
// so the text is cleared first and set on the next task.
EM_JS(void, AnnounceOnPage, (const char* text), {
    const region = document.getElementById('pellamo-announce');
    if (!region) return;
    const words = UTF8ToString(text);
    region.textContent = '';
    setTimeout(
        function() { region.textContent = words; }, 30);
});
#endif

} // namespace

void Announcer::Say(const std::string& text) {
    if (text.empty()) return;
    Log::Info("Announce: " + text);
    auto& kept = Kept();
    kept.push_back(text);
    if (kept.size() > kKept) kept.erase(kept.begin());
#ifdef __EMSCRIPTEN__
    AnnounceOnPage(text.c_str());
#endif
}

const std::vector<std::string>& Announcer::Recent() {
    return Kept();
}

} // namespace platform
