#include "shell/TextTruncator.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"

namespace pellamo {
namespace {
// Drops the last UTF-8 character, so Cyrillic and Hangul are never cut inside a character.
void PopCharacter(std::string& text) {
    if (text.empty()) return;
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    // i now stands on the lead byte, because continuation bytes have the top bits 10: "aж" is 61
    // D0 B6, so the loop moves from 2 to 1 and "a" remains.
    text.erase(i);
}

// True when `text` holds at most one UTF-8 character.
bool SingleCharacter(const std::string& text) {
    std::string rest = text;
    PopCharacter(rest);
    return rest.empty();
}
} // namespace

void TextTruncator::Awake() {
    if (!targetText) targetText = GetComponent<platform::Text>();
    if (targetText) Truncate();
}

void TextTruncator::OnRectTransformDimensionsChange() {
    if (targetText) Truncate();
}

void TextTruncator::SetText(const std::string& text) {
    if (!targetText) targetText = GetComponent<platform::Text>();
    if (!targetText) {
        platform::Log::Error("TextTruncator on \"" + name() + "\": the text label was not found");
        return;
    }
    originalText = text;
    Truncate();
}

bool TextTruncator::Fits(const std::string& text) const {
    // A label that wraps keeps a text that fits its box on more lines whole.
    if (targetText->wrap() && targetText->FitsWhole(text)) return true;
    return targetText->GetPreferredWidth(text) <= node().rect().width;
}

void TextTruncator::Truncate() {
    if (originalText.empty() || !targetText) return;
    if (Fits(originalText)) {
        Show(originalText);
        return;
    }
    // Drops one character at a time and measures again with the ellipsis. At one character it
    // stops even if that is too wide; a one-character original is already emptied by the first
    // drop and shows the ellipsis alone.
    std::string remainder = originalText;
    PopCharacter(remainder);
    while (!SingleCharacter(remainder) && !Fits(remainder + ellipsis)) PopCharacter(remainder);
    Show(remainder + ellipsis);
}

void TextTruncator::Show(const std::string& text) {
    // A resize that leaves the result unchanged does not touch the label.
    if (text == lastAppliedText) return;
    lastAppliedText = text;
    targetText->SetText(text);
}

} // namespace pellamo
