#pragma once
// LinkOpener: hands a web or mail address to the system's link handler (SDL_OpenURL), never
// through a shell. Only http, https and mailto addresses are opened; anything else is refused
// with a log line. The handler is replaceable so tests record instead of opening a browser.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class LinkOpener {
public:
    using Handler = std::function<bool(const std::string& url)>;

    /// Opens `url` when its scheme is allowed; answers whether the handler accepted it.
    /// A refused address logs "LinkOpener: refused address" and answers false.
    static bool Open(std::string_view url);
    /// True when `url` is an http, https or mailto address without control characters.
    static bool IsAllowed(std::string_view url);
    /// Replaces the system handler (an empty function restores SDL_OpenURL).
    static void SetHandler(Handler handler);
};

} // namespace platform
