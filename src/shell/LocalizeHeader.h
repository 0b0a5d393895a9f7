#pragma once
// LocalizeHeader: a header's text, font and size in the current language. The text is one token
// (singleLine) or two lines, token + "1" + AppPostfix and token + "2" + AppPostfix. The font comes
// from the "HeaderFont" text: "DEFAULT", a font name ("Comfortaa"), or a name and a size
// ("NanumSquareRound-60"); scripts differ in how wide and tall they run, so Korean can use a
// rounder font at another size than Latin and Cyrillic.

#include <vector>

#include "shell/HeaderFont.h"
#include "shell/LocalizeComponent.h"

namespace pellamo {

class LocalizeHeader : public LocalizeComponent {
public:
    /// The fonts "HeaderFont" may name; the first is the default.
    std::vector<HeaderFont> fonts;
    /// Multiplies every size.
    float fontScale = 1.0f;
    /// One line from the token itself instead of two.
    bool singleLine = false;
    /// Changes only the font and size, leaving the text.
    bool setFontOnly = false;

    /// The font and size a "HeaderFont" value selects.
    struct Choice {
        int font = 0; ///< index into fonts (0 when nothing matched)
        int size = 0; ///< before fontScale
    };
    /// Parses `value` against `fonts` (which must not be empty); bad values log and give fonts[0].
    static Choice ChooseFont(const std::string& value, const std::vector<HeaderFont>& fonts);
    /// The size shown for `size` at `scale`: the nearest integer, halves to the even one.
    static int ScaledSize(float scale, int size);

protected:
    bool Apply() override;
};

} // namespace pellamo
