#pragma once
// Font: one SDL_ttf font file opened at one pixel size, with a cache of its rendered glyphs
// (coverage bitmaps) so text drawn every frame does not go back to FreeType.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font; // NOLINT(bugprone-reserved-identifier): SDL_ttf's own tag, declared ahead

namespace platform {

/// One rendered glyph: 8-bit coverage, placed relative to the pen on the line's top edge
/// (top = baseline - Ascent()).
struct GlyphBitmap {
    int width = 0, height = 0;
    int offsetX = 0;               ///< bitmap left minus pen x
    int advance = 0;               ///< pen movement after this glyph
    std::vector<uint8_t> coverage; ///< width*height, rows top-down
};

class Font {
public:
    /// Opens `path` at `pixelSize`; answers null when the file cannot be opened (the caller logs).
    static std::unique_ptr<Font> Open(const std::string& path, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The file this font came from, as given to Open.
    const std::string& Path() const { return path_; }
    int PixelSize() const { return size_; }
    /// Pixels from the baseline up to the top of the tallest glyph.
    int Ascent() const { return ascent_; }
    /// Pixels from the baseline down to the lowest glyph (positive).
    int Descent() const { return descent_; }
    /// Recommended distance between baselines of consecutive lines.
    int LineSkip() const { return lineSkip_; }
    /// True when the font has a glyph for `codepoint` (not the missing-glyph box).
    bool HasGlyph(char32_t codepoint) const;
    /// Horizontal pen advance for `codepoint` in pixels (0 when missing).
    int Advance(char32_t codepoint);
    /// Kerning adjustment between two consecutive code points, in pixels.
    int Kerning(char32_t previous, char32_t current) const;
    /// The rendered glyph (cached); an empty bitmap for white space or a missing glyph.
    const GlyphBitmap& Glyph(char32_t codepoint);

private:
    Font(_TTF_Font* font, std::string path, int size);
    _TTF_Font* font_ = nullptr;
    std::string path_;
    int size_ = 0, ascent_ = 0, descent_ = 0, lineSkip_ = 0;
    std::unordered_map<char32_t, GlyphBitmap> glyphs_;
};

} // namespace platform
