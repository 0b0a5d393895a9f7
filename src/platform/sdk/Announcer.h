#pragma once
// Announcer: what a screen reader should say. In the browser the page's live region takes each
// announcement (a screen reader speaks it); natively the stand-in keeps the latest few, which
// the automation channel shows, and logs them.

#include <string>
#include <vector>

namespace platform {

class Announcer {
public:
    /// How many announcements the stand-in keeps.
    static constexpr std::size_t kKept = 8;

    /// Announces `text` (empty text is ignored; the same text twice in a row is said again).
    static void Say(const std::string& text);
    /// The latest announcements, oldest first.
    static const std::vector<std::string>& Recent();
};

} // namespace platform
