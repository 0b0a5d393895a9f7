/*
 * Holds the renderer and font library that UI code shares, as plain pointers in process-local
 * state. Each is either set directly or fetched from a provider when first asked for and then
 * remembered, so whoever supplies them must keep them alive while they are in use here.
 */
#include "platform/ui/UiContext.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {
struct ContextState {
    Renderer* renderer = nullptr;
    FontLibrary* fonts = nullptr;
    UiContext::RendererProvider rendererProvider;
    UiContext::FontProvider fontProvider;
    bool warnedNoRenderer = false;
};
ContextState& State() {
    static ProcessLocal<ContextState> state;
    return *state;
}
} // namespace

void UiContext::SetRenderer(Renderer* renderer) {
    State().renderer = renderer;
}

void UiContext::SetRendererProvider(RendererProvider provider) {
    State().rendererProvider = std::move(provider);
}

Renderer* UiContext::GetRenderer() {
    ContextState& s = State();
    // A provider that answers null is asked again on the next call, and so is one whose renderer
    // was forgotten through SetRenderer(nullptr).
    if (!s.renderer && s.rendererProvider) s.renderer = s.rendererProvider();
    return s.renderer;
}

// Reads the pointer directly, since GetRenderer could make the provider create one.
bool UiContext::HasRenderer() {
    return State().renderer != nullptr;
}

void UiContext::SetFonts(FontLibrary* fonts) {
    State().fonts = fonts;
}

void UiContext::SetFontProvider(FontProvider provider) {
    State().fontProvider = std::move(provider);
}

FontLibrary* UiContext::Fonts() {
    ContextState& s = State();
    if (!s.fonts && s.fontProvider) s.fonts = s.fontProvider();
    return s.fonts;
}

std::shared_ptr<Texture> UiContext::CreateTexture(const Image& image, TextureOptions options) {
    Renderer* renderer = GetRenderer();
    if (!renderer) {
        // The flag is not cleared when a renderer arrives later.
        if (!State().warnedNoRenderer) Log::Error("UI: no renderer to make textures with");
        State().warnedNoRenderer = true;
        return nullptr;
    }
    return std::make_shared<Texture>(renderer->CreateTexture(image, options));
}

} // namespace platform
