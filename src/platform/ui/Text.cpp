/*
 * Lays out and draws a label, rebuilding lazily. Setters store a value and mark the node's layout
 * dirty; the work happens when a query or a draw asks for a layout and its inputs differ from
 * those last built. One cached layout at scale 1 serves measuring and links, a second serves
 * drawing at other scales. Drawing rasterises the chosen layout into a texture and keeps it until
 * a newer build or another renderer's textures are needed.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/TextScale.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiDrawContext.h"

namespace platform {
namespace {
// Decides whether a cached layout is still good: a setting that affects the layout but is not
// compared here would leave old text on screen.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.size == b.size && a.color == b.color && a.alignment == b.alignment &&
           a.lineSpacing == b.lineSpacing && a.wrap == b.wrap && a.richText == b.richText;
}
} // namespace

// One built layout and what it was built from.
struct TextLayoutSlot {
    std::optional<TextLayout> layout;
    std::string text;
    TextSettings settings;
    float width = -1, height = -1;
    uint64_t generation = 0; ///< unique per build, so a texture can tell which layout it shows

    bool Matches(const std::string& t, const TextSettings& s, float w, float h) const {
        return layout && text == t && SameSettings(settings, s) && width == w && height == h;
    }
    // Rebuilding destroys the former layout, so lines or references taken from it must not be kept
    // across a call with other inputs.
    const TextLayout* Build(FontLibrary& fonts, const std::string& t, const TextSettings& s, float w, float h) {
        if (!Matches(t, s, w, h)) {
            layout.emplace(fonts);
            layout->Build(t, s, w, h);
            text = t;
            settings = s;
            width = w;
            height = h;
            // One counter for both slots of every label, so a number names one build even when
            // drawing switches between the slots. It starts at 1, leaving 0 to mean that no
            // texture has been made.
            static uint64_t builds = 0;
            generation = ++builds;
        }
        return &*layout;
    }
};

struct Text::Cache {
    TextLayoutSlot measure; ///< at scale 1, for layout and links
    TextLayoutSlot draw;    ///< at the canvas scale, for the texture
    Texture texture;
    // Kept for comparison and not dereferenced.
    const Renderer* textureRenderer = nullptr;
    uint64_t textureGeneration = 0; ///< the layout build the texture was rasterised from
    bool warnedNoFonts = false;
};

Text::Text() : cache_(std::make_unique<Cache>()) {}
// Defined here because destroying the unique_ptr needs the complete Cache type.
Text::~Text() = default;

void Text::Changed() {
    node().MarkLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}
// Marks the layout dirty even for an unchanged value, unlike SetText; the cached layout still
// matches then and is not rebuilt.
void Text::SetFont(std::string file) {
    settings_.font = std::move(file);
    Changed();
}
void Text::SetFontSize(int size) {
    settings_.size = std::max(1, size);
    Changed();
}
void Text::SetAlignment(TextAnchor anchor) {
    settings_.alignment = anchor;
    Changed();
}
void Text::SetLineSpacing(float spacing) {
    settings_.lineSpacing = spacing;
    Changed();
}
void Text::SetWrap(bool wrap) {
    settings_.wrap = wrap;
    Changed();
}
void Text::SetRichText(bool rich) {
    settings_.richText = rich;
    Changed();
}

// With alpha fixed at 1, fading a label leaves these settings equal and costs no new layout or
// texture, while a change of hue does.
TextSettings Text::SettingsWithColor() const {
    TextSettings s = settings_;
    // The player's text size grows what is read; icons keep their size in their boxes.
    if (s.font != FontLibrary::kIconFont) s.size = TextScale::Scaled(s.size);
    Color c = color;
    c.a = 1.0f; // opacity is applied to the whole quad, so glyph edges stay consistent
    s.color = c.ToColor32();
    return s;
}

const TextLayout* Text::LayoutAtScale(float scale, float width, float height) const {
    FontLibrary* fonts = UiContext::Fonts();
    if (!fonts) {
        if (!cache_->warnedNoFonts) Log::Error("Text: no font library");
        cache_->warnedNoFonts = true;
        return nullptr;
    }
    TextSettings s = SettingsWithColor();
    if (scale == 1.0f) return cache_->measure.Build(*fonts, text_, s, width, height);
    // The size already includes the player's text size, so it is rounded twice: 14 at factor 1.25
    // becomes 18, and at canvas scale 1.5 then 27. The box is rounded up, so 100.3 units become
    // 151 pixels.
    s.size = std::max(1, static_cast<int>(std::lround(s.size * scale)));
    const float w = std::ceil(width * scale), h = std::ceil(height * scale);
    return cache_->draw.Build(*fonts, text_, s, w, h);
}

const TextLayout* Text::Layout() const {
    const Rect r = node().rect();
    return LayoutAtScale(1.0f, r.width, r.height);
}

float Text::shownFontSize() const {
    const TextLayout* layout = Layout();
    // Must follow the same icon rule as SettingsWithColor, or the reported size would differ from
    // the one laid out.
    const int size = settings_.font == FontLibrary::kIconFont ? settings_.size : TextScale::Scaled(settings_.size);
    return static_cast<float>(size) * (layout ? layout->ShrinkFactor() : 1.0f);
}

float Text::preferredWidth() const {
    const Rect r = node().rect();
    const TextLayout* layout = LayoutAtScale(1.0f, r.width, r.height);
    return layout ? layout->PreferredWidth() : 0.0f;
}

float Text::preferredHeight() const {
    const Rect r = node().rect();
    const TextLayout* layout = LayoutAtScale(1.0f, r.width, r.height);
    return layout ? layout->PreferredHeight() : 0.0f;
}

// Uses a layout of its own, so trying out strings does not displace the cached one.
float Text::GetPreferredWidth(std::string_view text) const {
    FontLibrary* fonts = UiContext::Fonts();
    if (!fonts) return 0.0f;
    TextSettings s = SettingsWithColor();
    s.wrap = false;
    TextLayout layout(*fonts);
    layout.Build(text, s, 0.0f, 0.0f);
    return layout.PreferredWidth();
}

bool Text::FitsWhole(std::string_view text) const {
    FontLibrary* fonts = UiContext::Fonts();
    if (!fonts) return false;
    const Rect r = node().rect();
    TextLayout layout(*fonts);
    layout.Build(text, SettingsWithColor(), r.width, r.height);
    if (layout.ShrinkFactor() < 1.0f || layout.Overflows()) return false;
    // A word broken across lines counts as not fitting, even when nothing shrank or overflowed.
    for (const TextLine& line : layout.Lines())
        if (line.end == LineEnd::InsideWord) return false;
    return true;
}

std::optional<std::string> Text::FindLink(Vector2 screenPoint) const {
    const Rect r = node().rect();
    const TextLayout* layout = LayoutAtScale(1.0f, r.width, r.height);
    if (!layout) return std::nullopt;
    const Vector2 local = node().InverseTransformPoint(Vector3(screenPoint)).xy();
    // Local y runs upwards while the layout measures down from its top left corner. In a rectangle
    // from y = -20 to 20, a point at y = 15 is 5 units down.
    return layout->LinkAt({local.x - r.x, r.yMax() - local.y});
}

void Text::OnDraw(UiDrawContext& ctx) const {
    if (text_.empty()) return;
    const Rect r = node().rect();
    // A mirrored node has a negative scale, of which the size is used; the lower bound keeps the
    // divisions below away from zero.
    const float scale = std::max(0.01f, std::abs(node().lossyScale().x));
    const TextLayout* layout = LayoutAtScale(scale, r.width, r.height);
    if (!layout) return;
    Cache& c = *cache_;
    // At scale 1 the measuring layout is drawn, and the layout pass may have rebuilt it already,
    // so freshness goes by which build the texture came from.
    const uint64_t generation = (scale == 1.0f ? c.measure : c.draw).generation;
    if (c.textureGeneration != generation || c.textureRenderer != &ctx.renderer().TextureSource()) {
        // Rasterising is a cache of the label's state, not a change to it.
        c.texture = layout->RenderTexture(ctx.renderer());
        c.textureRenderer = &ctx.renderer().TextureSource();
        c.textureGeneration = generation;
    }
    // The generation was recorded even if rasterising gave no valid texture, so such a label is
    // not rasterised again on every draw.
    if (!c.texture.Valid()) return;
    const float w = c.texture.Width() / scale, h = c.texture.Height() / scale;
    // Hangs from the top left corner, so a texture larger than the rectangle through rounding
    // spills right and down.
    const Rect quad{r.x, r.yMax() - h, w, h};
    Color tint = transitionTint;
    // The label's own hue is already in the glyphs; its alpha is not, so that alone is multiplied
    // in.
    tint.a *= color.a;
    ctx.DrawRect(node(), &c.texture, quad, {0, 0, 1, 1}, tint);
}

// Builds the scale 1 layout ahead for the size queries; both axes use the same one.
void Text::CalculateLayoutInput(int axis) {
    (void)axis;
    const Rect r = node().rect();
    LayoutAtScale(1.0f, r.width, r.height);
}

// The preferred height is taken at the node's current width, so for wrapped text the width has to
// be settled before axis 1 is asked.
LayoutSizes Text::GetLayoutSizes(int axis) const {
    return {0.0f, axis == 0 ? preferredWidth() : preferredHeight(), -1.0f};
}

} // namespace platform
