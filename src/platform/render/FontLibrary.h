#pragma once
// FontLibrary: every font the game uses, opened on first use and cached by file and size, plus
// the fallback chain that lets one label mix scripts: for each character the first font of
// (label font, fallbacks...) that has its glyph draws it, so Latin, Cyrillic, Hangul and the
// Material Icons all render. Owns SDL_ttf's start-up; main thread only.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Image.h"

namespace platform {

class FontLibrary {
public:
    /// The icon font's file name; icons are addressed by code point in it.
    static constexpr const char* kIconFont = "MaterialIcons-Regular.ttf";

    /// Fonts are file names inside `directory`. Starts SDL_ttf (balanced in the destructor).
    explicit FontLibrary(std::string directory);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The default fallbacks: body text, Korean, icons.
    static std::vector<std::string> DefaultFallbacks();
    /// Replaces the fallback files tried after a label's own font.
    void SetFallbacks(std::vector<std::string> files) { fallbacks_ = std::move(files); }
    const std::vector<std::string>& Fallbacks() const { return fallbacks_; }

    /// The font `file` at `pixelSize` (opened on first use; sizes clamp to 1..512). A file that
    /// cannot be opened logs "Missing font: <file>" once and answers null.
    Font* Get(std::string_view file, int pixelSize);
    /// `primary` then each fallback at `pixelSize`, missing files and repeats left out.
    std::vector<Font*> Chain(std::string_view primary, int pixelSize);
    /// Forgets which files were missing, so the next use tries them again (the browser build
    /// fetches the Korean faces after the first menu).
    void ForgetMissing() { missing_.clear(); }
    /// The first font in `chain` that has `codepoint`; the first font when none has it; null
    /// for an empty chain.
    static Font* FontFor(const std::vector<Font*>& chain, char32_t codepoint);

    /// An icon of the icon font at `pixelSize` in `color`, cropped to the glyph's advance ×
    /// line height; an empty image when the font is missing.
    Image RenderIcon(char32_t codepoint, int pixelSize, Color32 color);

private:
    std::string directory_;
    std::vector<std::string> fallbacks_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
    std::set<std::string> missing_;
};

} // namespace platform
