#pragma once
// UiContext: where UI components find the renderer (to make textures) and the font library.
// The app sets both after opening its window; TestWorld installs a provider that opens a headless
// renderer only when something first needs one. Neither is owned here.

#include <functional>
#include <memory>
#include <string_view>

#include "platform/render/Texture.h"

namespace platform {

class Renderer;
class FontLibrary;
class Image;

class UiContext {
public:
    using RendererProvider = std::function<Renderer*()>;
    using FontProvider = std::function<FontLibrary*()>;

    /// Uses `renderer` (not owned; null to forget it) for every texture the UI makes.
    static void SetRenderer(Renderer* renderer);
    /// Calls `provider` the first time a renderer is needed and none was set.
    static void SetRendererProvider(RendererProvider provider);
    /// The renderer, asking the provider on first use; null when there is none.
    static Renderer* GetRenderer();
    /// True when a renderer was set or already provided (asking nobody).
    static bool HasRenderer();

    /// Uses `fonts` (not owned) for every label.
    static void SetFonts(FontLibrary* fonts);
    /// Calls `provider` the first time fonts are needed and none were set.
    static void SetFontProvider(FontProvider provider);
    /// The font library, asking the provider on first use; null when there is none.
    static FontLibrary* Fonts();

    /// A shared texture of `image` made by the renderer; null (logged once) without a renderer.
    static std::shared_ptr<Texture> CreateTexture(const Image& image, TextureOptions options = {});
};

} // namespace platform
