#include "shell/LocalizeRichTextWithLinks.h"

namespace pellamo {
namespace {

constexpr std::string_view kOpenStart = "<link=\"";
constexpr std::string_view kOpenEnd = "\">";
constexpr std::string_view kClose = "</link>";

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string FormatStyle(const std::string& style, const std::string& linkText) {
    return ReplaceAll(style, "{0}", linkText);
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
        value = ReplaceAll(std::move(value), openTag + linkText + std::string(kClose), replacement);
        pos = start + replacement.size();
    }
    return value;
}

} // namespace pellamo
