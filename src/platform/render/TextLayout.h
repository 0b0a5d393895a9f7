#pragma once
// TextLayout: places the characters of one label. It parses the rich-text subset, wraps lines to
// the box width at spaces only (never inside a word, nor between a number and its unit or around
// "×" between numbers), shrinks the whole label when a word is wider than its box or the lines
// are taller than it, aligns lines horizontally and the block vertically, measures preferred
// width and height, answers which link covers a point, and renders the result into an Image or a
// Texture. Coordinates are pixels inside the label's
// box, origin at its top-left, y down.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/RichText.h"

namespace platform {

class Renderer;
class Texture;

/// Where the text block sits in its box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// How a label is set.
struct TextSettings {
    std::string font = "NotoSans-Regular.ttf";
    int size = 32; ///< pixel size of the base font
    Color32 color{0, 0, 0, 255};
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f; ///< multiplies each line's height
    bool wrap = true;         ///< wrap at the box width (when the width is > 0)
    bool richText = true;
};

/// One placed character: its pen position on its line's baseline.
struct PlacedGlyph {
    char32_t codepoint = 0;
    Font* font = nullptr;
    float x = 0, baseline = 0;
    float advance = 0;
    Color32 color;
    int span = 0; ///< index into Spans()
};

/// How a line ends.
enum class LineEnd {
    Last,       ///< the end of the text
    LineFeed,   ///< a line feed in the text
    Space,      ///< wrapped at a space
    InsideWord, ///< wrapped inside a word that did not fit even at the smallest size
};

/// One line of the layout.
struct TextLine {
    RectF rect; ///< the line's box (x from alignment, width = its characters)
    float baseline = 0;
    int firstGlyph = 0, glyphCount = 0;
    LineEnd end = LineEnd::Last;
};

/// The area of a link on one line (a link broken over two lines has two).
struct LinkArea {
    std::string id;
    RectF rect;
};

class TextLayout {
public:
    /// Uses fonts from `fonts`, which must outlive the layout.
    explicit TextLayout(FontLibrary& fonts) : fonts_(&fonts) {}

    /// Lays out `utf8` in a box of width × height (a width of 0 never wraps).
    void Build(std::string_view utf8, const TextSettings& settings, float width, float height);

    /// Width of the widest line when nothing wraps (what the label would need), at the set size.
    float PreferredWidth() const { return preferredWidth_; }
    /// Height of all lines as wrapped at the box width, at the set size.
    float PreferredHeight() const { return preferredHeight_; }
    /// The factor the label was shrunk by to fit its box (1 when it fits at its set size).
    float ShrinkFactor() const { return shrink_; }
    /// True when the label was shrunk further than its words ask for because its lines were
    /// taller than the box: the box is too small for the text, rather than a word too wide.
    bool ShrunkForHeight() const { return shrunkForHeight_; }
    /// True when a line lies outside the box (a box side of 0 is unbounded), by more than half
    /// a pixel: the text did not fit even at the smallest size.
    bool Overflows() const;
    /// The smallest fraction of its set size a label shrinks to.
    static constexpr float kMinShrink = 0.5f;
    const std::vector<TextSpan>& Spans() const { return spans_; }
    const std::vector<PlacedGlyph>& Glyphs() const { return glyphs_; }
    const std::vector<TextLine>& Lines() const { return lines_; }
    const std::vector<LinkArea>& Links() const { return links_; }
    /// The id of the link covering `point` (box coordinates), or nothing.
    std::optional<std::string> LinkAt(PointF point) const;

    /// Draws the text over `target` with the box's top-left at (x, y), blending straight alpha.
    void RenderInto(Image& target, int x = 0, int y = 0) const;
    /// A transparent image of the box size (rounded up; the preferred size where the box is 0)
    /// with the text drawn in it.
    Image Render() const;
    /// Render() uploaded as a texture.
    Texture RenderTexture(Renderer& renderer) const;

private:
    struct LineMetrics {
        float width = 0, ascent = 0, height = 0;
    };
    struct Break {
        int first = 0, count = 0;
        LineEnd end = LineEnd::Last;
    };
    void Shape(float factor);
    void Lay(float factor);
    bool Fits() const;
    bool FitsAcross() const;
    bool BreaksAt(int index) const;
    std::vector<Break> BreakLines(float width) const;
    void PlaceLines(const std::vector<Break>& breaks);
    void CollectLinks();
    LineMetrics Measure(int first, int count) const;
    void DrawGlyph(Image& target, const PlacedGlyph& glyph, int x, int y) const;
    void DrawUnderline(Image& target, const PlacedGlyph& glyph, int x, int y) const;

    FontLibrary* fonts_;
    TextSettings settings_;
    float boxWidth_ = 0, boxHeight_ = 0;
    std::vector<TextSpan> spans_;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<TextLine> lines_;
    std::vector<LinkArea> links_;
    float preferredWidth_ = 0, preferredHeight_ = 0;
    float shrink_ = 1;
    bool shrunkForHeight_ = false;
};

} // namespace platform
