#include "shell/LocalizeRichTextWithLinks.h"

#include <utility>

#include "shell/MyLang.h"

namespace pellamo {
namespace {

constexpr std::string_view kOpenStart = "<link=\"";
constexpr std::string_view kOpenEnd = "\">";
constexpr std::string_view kClose = "</link>";

std::string FormatStyle(std::string style, const std::string& linkText) {
    return MyLang::Fill(std::move(style), "{0}", linkText);
}

} // namespace

std::string LocalizeRichTextWithLinks::StyleLinks(std::string value, const std::string& style) {
    std::size_t pos = 0;
    while (true) {
        const std::size_t start = value.find(kOpenStart, pos);
        if (start == std::string::npos) break;
        const std::size_t openEnd = value.find(kOpenEnd, start + kOpenStart.size());
        if (openEnd == std::string::npos) break;
        const std::size_t textStart = openEnd + kOpenEnd.size();
        const std::size_t close = value.find(kClose, textStart);
        if (close == std::string::npos) break;
        const std::string openTag = value.substr(start, textStart - start);
        const std::string linkText = value.substr(textStart, close - textStart);
        const std::string replacement = openTag + FormatStyle(style, linkText) + std::string(kClose);
        // Each link is styled where it stands; replacing all equal links at once would style a
        // repeated link a second time when the scan reaches it.
        value.replace(start, close + kClose.size() - start, replacement);
        pos = start + replacement.size();
    }
    return value;
}

} // namespace pellamo
