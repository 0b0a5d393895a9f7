#pragma once
// Text: a label drawn through the render layer's TextLayout: a font with the library's fallback
// chain (Latin, Cyrillic, Hangul, icons), size, colour (the Graphic colour), alignment, wrapping,
// the rich-text subset and line spacing. Sizes are UI units; the text is rasterised at the
// canvas scale so it stays sharp. It reports its preferred size to layout and answers which
// link lies under a point.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElementSource.h"

namespace platform {

class Text : public Graphic, public LayoutElementSource {
public:
    Text();
    ~Text() override;

    /// The shown string (rich-text markup included).
    const std::string& text() const { return text_; }
    /// Changes the string; layout is marked dirty when it differs.
    void SetText(std::string text);
    /// Font file name in the fonts folder (the fallback chain follows it).
    const std::string& font() const { return settings_.font; }
    void SetFont(std::string file);
    /// The set size, before the player's text size (TextScale) grows it.
    int fontSize() const { return settings_.size; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor anchor);
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing);
    /// Wrap at the rectangle's width (false: one line per paragraph, overflowing).
    bool wrap() const { return settings_.wrap; }
    void SetWrap(bool wrap);
    bool richText() const { return settings_.richText; }
    void SetRichText(bool rich);

    /// Width the text needs on one line per paragraph (UI units).
    float preferredWidth() const;
    /// Height of the text wrapped at the current width (UI units).
    float preferredHeight() const;
    /// Preferred single-line width of `text` with this label's settings, at scale 1 (for
    /// truncation), without changing the label.
    float GetPreferredWidth(std::string_view text) const;

    /// True when `text` with this label's settings fits its current rectangle whole at its size:
    /// wrapped at spaces where it wraps, nothing shrunk, no word cut.
    bool FitsWhole(std::string_view text) const;

    /// The text as laid out in the current rectangle at scale 1 (UI units): its lines, where
    /// they broke and whether it fits; null without fonts.
    const TextLayout* Layout() const;

    /// The size the label is drawn at in UI units: the set size grown by TextScale and shrunk
    /// by the layout where a word is wider than the box.
    float shownFontSize() const;

    /// The id of the `<link="id">` under `screenPoint` (world space), or nothing.
    std::optional<std::string> FindLink(Vector2 screenPoint) const;

    void OnDraw(UiDrawContext& ctx) const override;
    void CalculateLayoutInput(int axis) override;
    LayoutSizes GetLayoutSizes(int axis) const override;

private:
    struct Cache;
    TextSettings SettingsWithColor() const;
    const TextLayout* LayoutAtScale(float scale, float width, float height) const;
    void Changed();

    std::string text_;
    TextSettings settings_;
    std::unique_ptr<Cache> cache_; ///< layouts and texture, rebuilt when their inputs change
};

} // namespace platform
