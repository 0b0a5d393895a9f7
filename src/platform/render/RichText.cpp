/*
 * Turns marked-up UTF-8 into styled runs of code points in a single pass. Parse walks the bytes,
 * lets ApplyTag change a Style for each tag it recognises, and decodes the rest one character at a
 * time with DecodeOne, stamping it with the style open at that moment. A tag that is refused must
 * leave the Style untouched, because its characters are then shown as text.
 */
#include "platform/render/RichText.h"

#include <charconv>
#include <optional>

namespace platform {
namespace {
// The tags open at the current point, one stack per kind, with the innermost value at the back.
// Each kind closes on its own, so overlapping tags such as <size=20><u>a</size>b</u> work.
// Underline has no value to restore, so a count is enough.
struct Style {
    std::vector<int> sizes;
    std::vector<Color32> colors;
    int underline = 0;
    std::vector<std::string> links;
};

std::string_view Unquoted(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

std::optional<int> ParseSize(std::string_view v) {
    v = Unquoted(v);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The whole value must be a number from 1 to 512; "12px" fails because parsing stops before
    // the end.
    if (ec != std::errc() || ptr != v.data() + v.size() || value <= 0 || value > 512) return std::nullopt;
    return value;
}

std::optional<Color32> ParseColor(std::string_view v) {
    v = Unquoted(v);
    if (v.empty() || v.front() != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
    uint8_t parts[4] = {0, 0, 0, 255};
    // Reads two hex digits per step: 7 characters give i = 0, 2, 4 and leave alpha at 255, while 9
    // characters also fill alpha.
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
        const char* first = v.data() + 1 + i;
        const auto [ptr, ec] = std::from_chars(first, first + 2, parts[i / 2], 16);
        if (ec != std::errc() || ptr != first + 2) return std::nullopt;
    }
    return Color32{parts[0], parts[1], parts[2], parts[3]};
}

// Applies one tag body (the text between < and >) to the style; false when it is not a tag we know.
bool ApplyTag(std::string_view tag, Style& s) {
    auto pop = [](auto& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    };
    if (tag == "u") return ++s.underline, true;
    if (tag == "/u") return s.underline > 0 ? (--s.underline, true) : false;
    if (tag == "/size") return pop(s.sizes);
    if (tag == "/color") return pop(s.colors);
    if (tag == "/link") return pop(s.links);
    if (tag.starts_with("size=")) {
        auto size = ParseSize(tag.substr(5));
        if (size) s.sizes.push_back(*size);
        return size.has_value();
    }
    if (tag.starts_with("color=")) {
        auto color = ParseColor(tag.substr(6));
        if (color) s.colors.push_back(*color);
        return color.has_value();
    }
    if (tag.starts_with("link=")) {
        const std::string_view id = Unquoted(tag.substr(5));
        // A quote still present after unquoting means the value was malformed, as in "a"b, so the
        // tag stays text.
        if (id.find('"') != std::string_view::npos) return false;
        s.links.emplace_back(id);
        return true;
    }
    return false;
}

// Decodes the character at `i` and moves `i` past it. It moves at least one byte on every path,
// which is what ends the callers' loops.
char32_t DecodeOne(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text is refused before its missing bytes are read. The
    // added 1 keeps this bound from catching plain ASCII.
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? c : 0xFFFD;
    }
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Skips only the lead byte, so the byte that broke the sequence is decoded afresh: E2
            // 41 42 gives U+FFFD, A, B.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}
} // namespace

std::u32string RichText::DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    // Each character takes at least one byte, so the byte count is enough room.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) out.push_back(DecodeOne(utf8, i));
    return out;
}

// The lead byte holds the top bits and each following byte six more: U+20AC becomes E2 82 AC.
std::string RichText::EncodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::vector<TextSpan> RichText::Parse(std::string_view utf8, int size, Color32 color, bool rich) {
    std::vector<TextSpan> spans;
    Style style;
    auto current = [&] {
        TextSpan span;
        span.size = style.sizes.empty() ? size : style.sizes.back();
        span.color = style.colors.empty() ? color : style.colors.back();
        span.underline = style.underline > 0;
        span.link = style.links.empty() ? std::string() : style.links.back();
        return span;
    };
    auto append = [&](char32_t cp) {
        TextSpan span = current();
        // Spans start only when a character arrives in a different style, so empty tag pairs leave
        // no span and "a<u></u>b" stays one.
        if (spans.empty() || spans.back().size != span.size || !(spans.back().color == span.color) ||
            spans.back().underline != span.underline || spans.back().link != span.link) {
            spans.push_back(std::move(span));
        }
        spans.back().text.push_back(cp);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        if (rich && utf8[i] == '<') {
            const std::size_t close = utf8.find('>', i + 1);
            // When the tag is refused, only the '<' is appended and scanning resumes right after
            // it. In "a < b <u>c" the first '<' becomes text and the <u> is still found.
            if (close != std::string_view::npos && ApplyTag(utf8.substr(i + 1, close - i - 1), style)) {
                i = close + 1;
                continue;
            }
        }
        append(DecodeOne(utf8, i));
    }
    return spans;
}

} // namespace platform
