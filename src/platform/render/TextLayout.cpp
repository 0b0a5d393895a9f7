#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {
// A space a line may wrap at; the no-break spaces (U+00A0, U+202F) are parts of words.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Signs, punctuation and symbols: after a number they are no unit it keeps on its line.
bool IsPunctuationOrSymbol(char32_t c) {
    return (c < 0x80 && !((c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'))) ||
           (c >= 0x2000 && c <= 0x206F) || c == 0x00B7 || c == 0x00BB || c == 0x00AB;
}

// Reads the anchor as a cell in a 3 by 3 grid counted row by row and gives 0, 0.5 or 1. Value 5
// gives 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1, so 0.5 down.
float AlignFactor(TextAnchor a, bool horizontal) {
    const int i = static_cast<int>(a);
    const int part = horizontal ? i % 3 : i / 3;
    return part * 0.5f;
}

// Blends one straight-alpha colour with coverage `alpha` (0..255) over a straight-alpha pixel.
void BlendOver(Color32& dst, Color32 c, int alpha) {
    const float sa = alpha / 255.0f * (c.a / 255.0f);
    // Also keeps the division below valid: with sa above 0, oa is above 0 too.
    if (sa <= 0) return;
    const float da = dst.a / 255.0f;
    const float oa = sa + da * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t d) {
        // Weights each colour by its share of the resulting alpha. Over a fully transparent pixel
        // the new colour stays unchanged, so glyph edges pick up no dark fringe; red 255 at
        // coverage 51 over opaque black gives 51.
        return static_cast<uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / oa));
    };
    dst = {mix(c.r, dst.r), mix(c.g, dst.g), mix(c.b, dst.b), static_cast<uint8_t>(std::lround(oa * 255))};
}
} // namespace

void TextLayout::Build(std::string_view utf8, const TextSettings& settings, float width, float height) {
    settings_ = settings;
    boxWidth_ = std::max(0.0f, width);
    boxHeight_ = std::max(0.0f, height);
    spans_ = RichText::Parse(utf8, settings.size, settings.color, settings.richText);
    Lay(1.0f);
    const float preferredWidth = preferredWidth_, preferredHeight = preferredHeight_;
    // Shrink step by step: wrapping changes with the size, so the fit is tried, not computed.
    for (float factor = 0.95f; !Fits() && factor >= kMinShrink - 1e-4f; factor -= 0.05f) Lay(factor);
    shrunkForHeight_ = false;
    if (shrink_ < 1.0f) {
        // One step larger, would the words still have fitted across? Then height made it shrink.
        const float shrunk = shrink_;
        Lay(std::min(1.0f, shrunk + 0.05f));
        shrunkForHeight_ = FitsAcross();
        Lay(shrunk);
    }
    // Layout sizes the box by what the text needs at its set size, so a shrunk label never
    // makes its box smaller still.
    preferredWidth_ = preferredWidth, preferredHeight_ = preferredHeight;
    CollectLinks();
}

void TextLayout::Lay(float factor) {
    shrink_ = factor;
    Shape(factor);
    const bool wrap = settings_.wrap && boxWidth_ > 0;
    PlaceLines(BreakLines(wrap ? boxWidth_ : 0));
}

// Fits when no line breaks inside a word and every line lies within the box.
bool TextLayout::Fits() const {
    for (const TextLine& line : lines_)
        if (line.end == LineEnd::InsideWord) return false;
    return !Overflows();
}

// Fits across when no line breaks inside a word nor reaches past the box's sides.
bool TextLayout::FitsAcross() const {
    constexpr float kSlack = 0.5f;
    for (const TextLine& line : lines_) {
        if (line.end == LineEnd::InsideWord) return false;
        if (boxWidth_ > 0 && (line.rect.x < -kSlack || line.rect.x + line.rect.w > boxWidth_ + kSlack)) return false;
    }
    return true;
}

bool TextLayout::Overflows() const {
    constexpr float kSlack = 0.5f;
    for (const TextLine& line : lines_) {
        if (boxWidth_ > 0 && (line.rect.x < -kSlack || line.rect.x + line.rect.w > boxWidth_ + kSlack)) return true;
        if (boxHeight_ > 0 && (line.rect.y < -kSlack || line.rect.y + line.rect.h > boxHeight_ + kSlack)) return true;
    }
    return false;
}

// Picks a font per character (fallback chain) and its advance at `factor` of the set sizes;
// positions come later.
void TextLayout::Shape(float factor) {
    glyphs_.clear();
    for (int s = 0; s < static_cast<int>(spans_.size()); ++s) {
        const TextSpan& span = spans_[s];
        const int size = std::max(1, static_cast<int>(std::lround(span.size * factor)));
        const std::vector<Font*> chain = fonts_->Chain(settings_.font, size);
        if (chain.empty()) continue; // no font at all: logged by the library
        for (char32_t cp : span.text) {
            PlacedGlyph g;
            g.codepoint = cp;
            g.span = s;
            g.color = span.color;
            g.font = cp == U'\n' ? chain.front() : FontLibrary::FontFor(chain, cp);
            if (cp != U'\n') {
                g.advance = static_cast<float>(g.font->Advance(cp));
                const PlacedGlyph* prev = glyphs_.empty() ? nullptr : &glyphs_.back();
                // Kerning moves the pen after the previous glyph, so it belongs to its advance.
                if (prev && prev->font == g.font && prev->codepoint != U'\n')
                    glyphs_.back().advance += static_cast<float>(g.font->Kerning(prev->codepoint, cp));
            }
            glyphs_.push_back(g);
        }
    }
}

// True when a line may wrap after the space at `index`. A space stays a word's part between a
// number and what it counts or measures ("64 pieces", "50 MB", "256 × 256"), before a closing
// mark that belongs to the word before (« : ! ? ; » in French) and after an opening «.
bool TextLayout::BreaksAt(int index) const {
    if (!IsSpace(glyphs_[index].codepoint)) return false;
    const int n = static_cast<int>(glyphs_.size());
    int before = index - 1, after = index + 1;
    while (before >= 0 && IsSpace(glyphs_[before].codepoint)) --before;
    while (after < n && IsSpace(glyphs_[after].codepoint)) ++after;
    if (before < 0 || after >= n) return true;
    const char32_t prev = glyphs_[before].codepoint, next = glyphs_[after].codepoint;
    if (prev == U'\n' || next == U'\n') return true;
    if (prev == U'\u00D7' || next == U'\u00D7' || prev == U'\u00AB') return false;
    if (next == U':' || next == U'!' || next == U'?' || next == U';' || next == U'\u00BB') return false;
    const bool digitBefore = prev >= U'0' && prev <= U'9';
    return !digitBefore || IsPunctuationOrSymbol(next);
}

// Splits glyphs into lines: at every line feed, and (when width > 0) at the last break before the
// word that would cross the width; a word that alone is wider than the line is cut (marked, so
// Build shrinks the label instead).
std::vector<TextLayout::Break> TextLayout::BreakLines(float width) const {
    std::vector<Break> lines;
    const int n = static_cast<int>(glyphs_.size());
    int start = 0, lastBreak = -1;
    float x = 0;
    for (int i = 0; i < n; ++i) {
        const PlacedGlyph& g = glyphs_[i];
        if (g.codepoint == U'\n') {
            lines.push_back({start, i - start + 1, LineEnd::LineFeed});
            start = i + 1, lastBreak = -1, x = 0;
            continue;
        }
        if (IsSpace(g.codepoint)) {
            if (BreaksAt(i)) lastBreak = i;
            x += g.advance;
            continue;
        }
        if (width > 0 && x + g.advance > width && i > start) {
            const bool atSpace = lastBreak >= start;
            const int end = atSpace ? lastBreak + 1 : i; // the space ends the old line
            lines.push_back({start, end - start, atSpace ? LineEnd::Space : LineEnd::InsideWord});
            start = end, lastBreak = -1, x = 0;
            for (int k = start; k < i; ++k) x += glyphs_[k].advance;
        }
        x += g.advance;
    }
    lines.push_back({start, n - start, LineEnd::Last});
    return lines;
}

TextLayout::LineMetrics TextLayout::Measure(int first, int count) const {
    LineMetrics m;
    float x = 0;
    for (int i = first; i < first + count; ++i) {
        const PlacedGlyph& g = glyphs_[i];
        // The tallest ascent and line skip win, so sizes mixed on one line share a baseline.
        m.ascent = std::max(m.ascent, static_cast<float>(g.font->Ascent()));
        m.height = std::max(m.height, static_cast<float>(g.font->LineSkip()));
        if (g.codepoint == U'\n') continue;
        x += g.advance;
        if (!IsSpace(g.codepoint)) m.width = x; // trailing spaces do not count
    }
    if (m.height == 0) {
        // An empty line still takes the base font's height.
        const std::vector<Font*> chain = fonts_->Chain(settings_.font, settings_.size);
        if (!chain.empty())
            m.ascent = static_cast<float>(chain.front()->Ascent()),
            m.height = static_cast<float>(chain.front()->LineSkip());
    }
    // Spacing scales the height but not the ascent, so the change falls below the text.
    m.height *= settings_.lineSpacing;
    return m;
}

void TextLayout::PlaceLines(const std::vector<Break>& breaks) {
    lines_.clear();
    std::vector<LineMetrics> metrics;
    float total = 0;
    for (const Break& b : breaks) {
        metrics.push_back(Measure(b.first, b.count));
        total += metrics.back().height;
    }
    preferredHeight_ = total;
    // Preferred width: the widest line as it would be without wrapping.
    preferredWidth_ = 0;
    for (const Break& b : BreakLines(0)) preferredWidth_ = std::max(preferredWidth_, Measure(b.first, b.count).width);

    const float alignWidth = boxWidth_ > 0 ? boxWidth_ : preferredWidth_;
    const float alignHeight = boxHeight_ > 0 ? boxHeight_ : total;
    float y = (alignHeight - total) * AlignFactor(settings_.alignment, false);
    for (std::size_t l = 0; l < breaks.size(); ++l) {
        const auto [first, count, end] = breaks[l];
        const LineMetrics& m = metrics[l];
        TextLine line;
        line.rect = {(alignWidth - m.width) * AlignFactor(settings_.alignment, true), y, m.width, m.height};
        line.baseline = y + m.ascent;
        line.firstGlyph = first;
        line.glyphCount = count;
        line.end = end;
        float x = line.rect.x;
        for (int i = first; i < first + count; ++i) {
            glyphs_[i].x = x;
            glyphs_[i].baseline = line.baseline;
            x += glyphs_[i].advance;
        }
        lines_.push_back(line);
        y += m.height;
    }
}

// Makes one area per unbroken run of a link on a line, so a link that wraps has several areas with
// the same id. It needs the positions set by PlaceLines.
void TextLayout::CollectLinks() {
    links_.clear();
    for (const TextLine& line : lines_) {
        LinkArea* open = nullptr;
        for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
            const PlacedGlyph& g = glyphs_[i];
            const std::string& id = spans_[g.span].link;
            if (id.empty() || g.codepoint == U'\n') {
                open = nullptr;
                continue;
            }
            if (!open || open->id != id) {
                links_.push_back({id, {g.x, line.rect.y, 0, line.rect.h}});
                // Taken again after each push, since a growing vector may move its elements.
                open = &links_.back();
            }
            open->rect.w = g.x + g.advance - open->rect.x;
        }
    }
}

std::optional<std::string> TextLayout::LinkAt(PointF p) const {
    for (const LinkArea& link : links_) {
        const RectF& r = link.rect;
        // Right and bottom edges are excluded, so a point on the border between two touching areas
        // belongs to just one.
        if (p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h) return link.id;
    }
    return std::nullopt;
}

void TextLayout::DrawGlyph(Image& target, const PlacedGlyph& g, int ox, int oy) const {
    const GlyphBitmap& bitmap = g.font->Glyph(g.codepoint);
    const int left = ox + static_cast<int>(std::lround(g.x)) + bitmap.offsetX;
    // The bitmap's top row sits one ascent above the baseline: with oy 5, baseline 20.4 and ascent
    // 16 it starts at row 9.
    const int top = oy + static_cast<int>(std::lround(g.baseline)) - g.font->Ascent();
    for (int y = 0; y < bitmap.height; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= target.Height()) continue;
        for (int x = 0; x < bitmap.width; ++x) {
            const int tx = left + x;
            const int a = bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width + x];
            // Pixels outside the target are skipped one by one, so text may overhang any edge.
            if (a == 0 || tx < 0 || tx >= target.Width()) continue;
            BlendOver(target.At(tx, ty), g.color, a);
        }
    }
}

void TextLayout::DrawUnderline(Image& target, const PlacedGlyph& g, int ox, int oy) const {
    const int size = g.font->PixelSize();
    // Thickness and distance grow with the font but stay at least one pixel: size 40 gives 3 and
    // 4, size 12 gives 1 and 1.
    const int thickness = std::max(1, static_cast<int>(std::lround(size / 16.0)));
    const int y0 = oy + static_cast<int>(std::lround(g.baseline)) + std::max(1, size / 10);
    const int x0 = ox + static_cast<int>(std::lround(g.x));
    // The end is rounded from the same sum that placed the next glyph on the line, so neighbouring
    // underlines join without gap or overlap.
    const int x1 = ox + static_cast<int>(std::lround(g.x + g.advance));
    for (int y = std::max(0, y0); y < std::min(target.Height(), y0 + thickness); ++y)
        for (int x = std::max(0, x0); x < std::min(target.Width(), x1); ++x) BlendOver(target.At(x, y), g.color, 255);
}

// Blends over what `target` already holds, with (x, y) as the box's corner in it.
void TextLayout::RenderInto(Image& target, int x, int y) const {
    for (const PlacedGlyph& g : glyphs_) {
        if (g.codepoint == U'\n') continue;
        DrawGlyph(target, g, x, y);
        if (spans_[g.span].underline) DrawUnderline(target, g, x, y);
    }
}

Image TextLayout::Render() const {
    // A box side of 0 falls back to the measured size. Rounding up keeps a partly covered last
    // column or row.
    const int w = static_cast<int>(std::ceil(boxWidth_ > 0 ? boxWidth_ : preferredWidth_));
    const int h = static_cast<int>(std::ceil(boxHeight_ > 0 ? boxHeight_ : preferredHeight_));
    Image image(w, h);
    RenderInto(image);
    return image;
}

Texture TextLayout::RenderTexture(Renderer& renderer) const {
    // Text without any size renders to an empty image, for which the renderer returns an invalid
    // texture.
    return renderer.CreateTexture(Render());
}

} // namespace platform
