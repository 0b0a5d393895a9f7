/*
 * Writes the header's text, then lets ChooseFont turn the "HeaderFont" text into a font index and
 * a size, which ScaledSize multiplies before the Text gets it. Trim, Split and ParseSize break
 * that value into its parts.
 */
#include "shell/LocalizeHeader.h"

#include <cctype>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "shell/MyLang.h"

namespace pellamo {
namespace {

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> Split(const std::string& s, char sep) {
    // Starts with one empty part, so even an empty string yields parts[0]; "A-" yields "A" and "".
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (c == sep) parts.emplace_back();
        else parts.back().push_back(c);
    }
    return parts;
}

// A size part that is no whole number gives 0, as the header data has always read it.
int ParseSize(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return 0;
    std::size_t used = 0;
    try {
        const int size = std::stoi(t, &used);
        // Trailing characters void the number: "60px" stops at used = 2 of 4 and gives 0. A number
        // too large for int throws and also gives 0.
        return used == t.size() ? size : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

LocalizeHeader::Choice LocalizeHeader::ChooseFont(const std::string& value, const std::vector<HeaderFont>& fonts) {
    Choice choice{0, fonts.empty() ? 0 : fonts[0].defaultSize};
    // "default" in any letter case selects the first font, while the font names below must match
    // exactly.
    if (fonts.empty() || Upper(Trim(value)) == "DEFAULT") return choice;
    const auto parts = Split(value, '-');
    if (parts.size() > 2) {
        platform::Log::Error("* Invalid font name");
        return choice;
    }
    const std::string name = Trim(parts[0]);
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i].name != name) continue;
        choice = {static_cast<int>(i), fonts[i].defaultSize};
        // "NanumSquareRound-60" replaces the font's default size with 60; an unreadable size sets
        // 0, not the default.
        if (parts.size() == 2) choice.size = ParseSize(parts[1]);
        return choice;
    }
    platform::Log::Error("* Font not found: " + name);
    return choice;
}

int LocalizeHeader::ScaledSize(float scale, int size) {
    // With scale 0.5, size 61 gives 30.5 and so 30, while 63 gives 31.5 and so 32.
    return static_cast<int>(std::nearbyint(static_cast<double>(scale) * size)); // ties to even
}

bool LocalizeHeader::Apply() {
    auto* text = GetComponent<platform::Text>();
    if (!text) return false;
    if (!setFontOnly) {
        const std::string token = Token();
        text->SetText(singleLine ? MyLang::Get(token)
                                 : MyLang::Get(token + "1" + MyLang::AppPostfix) + "\n" +
                                       MyLang::Get(token + "2" + MyLang::AppPostfix));
    }
    // An empty list leaves the Text's font alone and keeps fonts[choice.font] below in range.
    if (fonts.empty()) return true;
    const Choice choice = ChooseFont(MyLang::Get("HeaderFont"), fonts);
    text->SetFont(fonts[choice.font].font);
    text->SetFontSize(ScaledSize(fontScale, choice.size));
    return true;
}

} // namespace pellamo
