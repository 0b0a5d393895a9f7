/*
 * Maps cut styles to and from their names, and packs a shared edge into one integer.
 */
#include "pieceimage/PieceCut.h"

#include <array>

namespace pellamo {
namespace {

constexpr std::array<CutStyle, 3> kStyles = {CutStyle::Classic, CutStyle::Wavy, CutStyle::Round};

} // namespace

std::string_view CutStyleName(CutStyle style) {
    switch (style) {
    case CutStyle::Wavy: return "wavy";
    case CutStyle::Round: return "round";
    case CutStyle::Classic: break;
    }
    return "classic";
}

std::optional<CutStyle> CutStyleFromName(std::string_view name) {
    // Searching through CutStyleName keeps both directions in step; the match is exact, including
    // case.
    for (const CutStyle style : kStyles)
        if (CutStyleName(style) == name) return style;
    return std::nullopt;
}

std::span<const CutStyle> AllCutStyles() {
    return kStyles;
}

uint32_t EdgeKey(int x, int y, bool vertical) {
    // Bits 0–14 hold x, 15–29 y and 30 the direction; −1, left of the first column, wraps to
    // 32767.
    return (static_cast<uint32_t>(x) & 0x7FFFu) | ((static_cast<uint32_t>(y) & 0x7FFFu) << 15) |
           (vertical ? 1u << 30 : 0u);
}

} // namespace pellamo
