/*
 * Filters an address before it reaches any code that can launch it. Open runs IsAllowed first, and
 * a refused address gets no further than a log line. An accepted one goes to the handler set
 * through SetHandler, or to SDL when that handler is empty, and the bool either one answers is
 * what Open returns.
 */
#include "platform/sdk/LinkOpener.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"

namespace platform {
namespace {

LinkOpener::Handler& CurrentHandler() {
    static ProcessLocal<LinkOpener::Handler> handler;
    return *handler;
}

bool SystemOpen(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("LinkOpener: the system could not open the address");
        return false;
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

bool LinkOpener::IsAllowed(std::string_view url) {
    // Control characters and spaces could smuggle a second argument to a launcher.
    const bool clean =
        std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
    if (!clean) return false;
    for (std::string_view scheme : {"http://", "https://"})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return StartsWithNoCase(url, "mailto:") && url.size() > 7;
}

bool LinkOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("LinkOpener: refused address");
        return false;
    }
    // The view need not end in a null, so the handlers get a string that does.
    const std::string text(url);
    return CurrentHandler() ? CurrentHandler()(text) : SystemOpen(text);
}

void LinkOpener::SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

} // namespace platform
