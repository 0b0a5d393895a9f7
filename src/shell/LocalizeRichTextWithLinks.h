#pragma once
// LocalizeRichTextWithLinks: a rich-text label whose links stand out: the text of every
// <link="id">…</link> is wrapped in `linkStyle` (blue and underlined by default), so the player
// sees what to tap; LinkEventHandler on the same label answers the taps.

#include <string>

#include "shell/LocalizeRichText.h"

namespace pellamo {

class LocalizeRichTextWithLinks : public LocalizeRichText {
public:
    /// Scene data: the style around each link text; "{0}" stands for the text.
    std::string linkStyle = "<color=#3366cc><u>{0}</u></color>";

    /// `value` with the text of every complete link wrapped in `style`; the link tags stay, and a
    /// link without its closing tag leaves the rest unchanged.
    static std::string StyleLinks(std::string value, const std::string& style);

protected:
    std::string Format(std::string value) const override { return StyleLinks(std::move(value), linkStyle); }
};

} // namespace pellamo
