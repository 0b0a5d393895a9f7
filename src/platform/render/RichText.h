#pragma once
// RichText: the markup subset labels understand: <size=N>…</size>, <color=#rrggbb>…</color>
// (also #rrggbbaa), <u>…</u> and <link="id">…</link>. Tags nest. Anything else that looks like a
// tag (unknown names, bad values, a closing tag with nothing open) is shown as text.

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Image.h"

namespace platform {

/// A run of characters that share one style.
struct TextSpan {
    std::u32string text;
    int size = 0;
    Color32 color;
    bool underline = false;
    std::string link; ///< empty outside links
};

class RichText {
public:
    /// Splits `utf8` into styled spans starting from `size` and `color`; with `rich` false the
    /// whole text is one plain span. Adjacent spans of equal style are merged.
    static std::vector<TextSpan> Parse(std::string_view utf8, int size, Color32 color, bool rich = true);
    /// Decodes UTF-8; each invalid byte becomes U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);
    /// Encodes one code point as UTF-8.
    static std::string EncodeUtf8(char32_t codepoint);
};

} // namespace platform
