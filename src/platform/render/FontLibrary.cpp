/*
 * Serves fonts from one cache: Chain asks Get for the label's font and each fallback, and
 * RenderIcon asks it for the icon font. Opened fonts stay in fonts_ and failed file names in
 * missing_, so repeating either request touches no file. The Font pointers handed out are borrowed
 * from fonts_ and last until the library is destroyed.
 */
#include "platform/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"

namespace platform {

FontLibrary::FontLibrary(std::string directory) : directory_(std::move(directory)), fallbacks_(DefaultFallbacks()) {
    if (TTF_Init() != 0) Log::Error(std::string("Font start failed: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    fonts_.clear(); // fonts close before SDL_ttf stops
    TTF_Quit();
}

namespace {
// True for the bold faces by their file names ("Comfortaa-Bold.ttf", "NanumSquareRoundB.ttf").
bool IsBoldFace(std::string_view file) {
    return file.find("Bold") != std::string_view::npos || file.ends_with("B.ttf");
}
} // namespace

std::vector<std::string> FontLibrary::DefaultFallbacks() {
    return {"NotoSans-Regular.ttf", "NanumSquareRoundR.ttf", kIconFont};
}

Font* FontLibrary::Get(std::string_view file, int pixelSize) {
    const int size = Clamp(pixelSize, 1, 512);
    auto key = std::make_pair(std::string(file), size);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second.get();
    // Failure is kept by file name alone, so one failed size also blocks the file's other unopened
    // sizes until ForgetMissing. Sizes already open were answered above.
    if (missing_.count(key.first)) return nullptr;
    std::unique_ptr<Font> font = Font::Open(directory_ + "/" + key.first, size);
    if (!font) {
        Log::Error("Missing font: " + key.first);
        missing_.insert(key.first);
        return nullptr;
    }
    Font* raw = font.get();
    fonts_.emplace(std::move(key), std::move(font));
    return raw;
}

std::vector<Font*> FontLibrary::Chain(std::string_view primary, int pixelSize) {
    std::vector<Font*> chain;
    auto add = [&](std::string_view file) {
        Font* font = Get(file, pixelSize);
        // Get answers the same pointer for the same file and size, so comparing pointers drops a
        // primary that is also a fallback.
        if (font && std::find(chain.begin(), chain.end(), font) == chain.end()) chain.push_back(font);
    };
    add(primary);
    // A bold face falls back to bold faces first, so a Korean title and its "?" match.
    if (IsBoldFace(primary))
        for (const char* file : {"NotoSans-Bold.ttf", "NanumSquareRoundB.ttf"}) add(file);
    for (const auto& file : fallbacks_) add(file);
    return chain;
}

Font* FontLibrary::FontFor(const std::vector<Font*>& chain, char32_t codepoint) {
    for (Font* font : chain)
        if (font->HasGlyph(codepoint)) return font;
    return chain.empty() ? nullptr : chain.front();
}

Image FontLibrary::RenderIcon(char32_t codepoint, int pixelSize, Color32 color) {
    Font* font = Get(kIconFont, pixelSize);
    if (!font) return {};
    const GlyphBitmap& glyph = font->Glyph(codepoint);
    // At least 1 × 1, so a glyph without an advance still differs from the empty image that means
    // a missing font.
    Image image(std::max(1, glyph.advance), std::max(1, font->Ascent() + font->Descent()));
    for (int y = 0; y < std::min(glyph.height, image.Height()); ++y)
        for (int x = 0; x < glyph.width; ++x) {
            const int tx = x + glyph.offsetX;
            // Ink may reach past the advance on either side; those columns are dropped.
            if (tx < 0 || tx >= image.Width()) continue;
            const int a = glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x];
            // Coverage scales the colour's own alpha: coverage 128 with alpha 128 gives 16384 /
            // 255 = 64.
            image.At(tx, y) = {color.r, color.g, color.b, static_cast<uint8_t>(a * color.a / 255)};
        }
    return image;
}

} // namespace platform
