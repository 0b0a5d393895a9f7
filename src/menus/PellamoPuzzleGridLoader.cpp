/*
 * Resolves, loads and shows the grid picture that fits a number of pieces per side. LoadGridImage
 * does the work for Start, for the setting's change event and for PinPiecesPerSide, and a pinned
 * size takes precedence over the stored setting.
 */
#include "menus/PellamoPuzzleGridLoader.h"

#include "catalogue/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/ImageIO.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiImage.h"

namespace pellamo {

std::string PellamoPuzzleGridLoader::GridPath(int n) {
    return "Grids/grid_" + std::to_string(n);
}

void PellamoPuzzleGridLoader::Start() {
    if (!gridImage) gridImage = GetComponent<platform::UiImage>();
    // The event still reloads while a size is pinned, but the path then comes from pinned_, so the
    // same overlay appears again.
    complexity_ = AppSettings::OnComplexityChanged.Subscribe([this] { LoadGridImage(); });
    LoadGridImage();
}

bool PellamoPuzzleGridLoader::LoadGridImage() {
    if (!gridImage) gridImage = GetComponent<platform::UiImage>();
    if (!gridImage) {
        platform::Log::Error("PellamoPuzzleGridLoader: no image on " + name());
        return false;
    }
    const std::string path = GridPath(pinned_ != 0 ? pinned_ : AppSettings::PuzzlePiecesPerSide());
    const auto file = platform::Resources::ResolvePath(path);
    platform::Image pixels = file ? platform::ImageIO::Load(*file) : platform::Image{};
    auto texture = pixels.Empty() ? nullptr : platform::UiContext::CreateTexture(pixels);
    if (!texture) {
        platform::Log::Error("Failed to load grid image from Resources/Grids/" + path);
        // Hidden on failure so that an overlay of an earlier size does not stay on screen; the
        // next successful load enables the image again.
        gridImage->SetEnabled(false);
        return false;
    }
    gridImage->SetSprite(platform::Sprite::FromTexture(std::move(texture)));
    gridImage->SetEnabled(true);
    return true;
}

void PellamoPuzzleGridLoader::PinPiecesPerSide(int n) {
    // pinned_ starts at 0, so pinning 0 on a new loader loads nothing.
    if (pinned_ == n) return;
    pinned_ = n;
    LoadGridImage();
}

void PellamoPuzzleGridLoader::SetGridColor(platform::Color colour) {
    // Looked up here as well, so a tint may arrive before Start has run.
    if (!gridImage) gridImage = GetComponent<platform::UiImage>();
    if (gridImage) gridImage->color = colour;
}

} // namespace pellamo
