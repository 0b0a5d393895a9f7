#pragma once
// HeaderFont: one font a localised header may use, named as the "HeaderFont" text names it.

#include <string>

namespace pellamo {

struct HeaderFont {
    std::string name;     ///< the name "HeaderFont" texts use, e.g. "Comfortaa"
    std::string font;     ///< the font file in the fonts folder
    int defaultSize = 64; ///< size when the text gives none
};

} // namespace pellamo
