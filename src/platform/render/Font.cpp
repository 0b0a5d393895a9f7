/*
 * Wraps one open SDL_ttf font and turns its glyphs into 8-bit coverage bitmaps. Glyph measures and
 * renders a code point on first request and answers from the cache afterwards; Advance uses the
 * same path, so measuring text also fills the cache. The font handle is owned by the object and
 * closed with it.
 */
#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace platform {

std::unique_ptr<Font> Font::Open(const std::string& path, int pixelSize) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) return nullptr;
    return std::unique_ptr<Font>(new Font(font, path, pixelSize));
}

Font::Font(TTF_Font* font, std::string path, int size) : font_(font), path_(std::move(path)), size_(size) {
    ascent_ = TTF_FontAscent(font_);
    // SDL_ttf gives the descent as a negative number; the sign is turned so that Ascent plus
    // Descent is a height.
    descent_ = -TTF_FontDescent(font_);
    lineSkip_ = TTF_FontLineSkip(font_);
}

Font::~Font() {
    TTF_CloseFont(font_);
}

bool Font::HasGlyph(char32_t codepoint) const {
    return TTF_GlyphIsProvided32(font_, codepoint) != 0;
}

int Font::Advance(char32_t codepoint) {
    return Glyph(codepoint).advance;
}

int Font::Kerning(char32_t previous, char32_t current) const {
    // Zero stands for no previous glyph, as at the start of a line.
    if (previous == 0) return 0;
    return TTF_GetFontKerningSizeGlyphs32(font_, previous, current);
}

const GlyphBitmap& Font::Glyph(char32_t codepoint) {
    auto found = glyphs_.find(codepoint);
    if (found != glyphs_.end()) return found->second;
    // Inserted before rendering, so a failure is cached as an empty glyph and not tried again.
    // Later inserts do not move map elements, so references handed out stay valid.
    GlyphBitmap& glyph = glyphs_[codepoint];
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return glyph;
    glyph.advance = advance;
    if (maxx <= minx || maxy <= miny) return glyph; // white space: nothing to draw
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font_, codepoint, SDL_Color{255, 255, 255, 255});
    if (!surface) return glyph;
    // In this format alpha is the top byte of each pixel, which the shift by 24 below relies on:
    // 0x80FFFFFF gives 128.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return glyph;
    glyph.width = argb->w;
    glyph.height = argb->h;
    // SDL_ttf starts the bitmap at the pen unless the glyph reaches left of it.
    glyph.offsetX = std::min(0, minx);
    glyph.coverage.resize(static_cast<std::size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface row may be wider than its pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(argb->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) glyph.coverage[static_cast<std::size_t>(y) * argb->w + x] = row[x] >> 24;
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return glyph;
}

} // namespace platform
