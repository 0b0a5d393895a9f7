/*
 * Puts the current puzzle's picture on a UI image and chooses the grid overlay's colour from how
 * bright that picture is. Start loads at once or, while the picture is still being fetched, leaves
 * the load to a coroutine that resumes on arrival; both ways end in LoadPuzzleImage. That method
 * resolves and decodes the file and builds a texture, which MeasureBrightness then reduces to the
 * one number that picks the tint.
 */
#include "menus/PellamoPuzzleImageLoader.h"

#include "catalogue/OwnPhotoLibrary.h"
#include "catalogue/PuzzleLevels.h"
#include "menus/PellamoPuzzleGridLoader.h"
#include "platform/core/Log.h"
#include "platform/io/AssetFetch.h"
#include "platform/io/Resources.h"
#include "platform/render/ImageIO.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiImage.h"

namespace pellamo {

void PellamoPuzzleImageLoader::Start() {
    const auto info = PuzzleLevels::currentPuzzleInfo();
    if (info && platform::AssetFetch::Ensure(info->GetImageResPath()) == platform::AssetState::Fetching)
        StartSequence(LoadWhenPictureArrives(info->GetImageResPath()));
    else LoadPuzzleImage();
}

// The path is taken by value so that the coroutine owns it while suspended.
platform::Sequence PellamoPuzzleImageLoader::LoadWhenPictureArrives(std::string resImagePath) {
    co_await platform::AssetFetch::Arrival(std::move(resImagePath));
    // Looks the current puzzle up again, so a puzzle changed during the wait is the one shown.
    LoadPuzzleImage();
}

bool PellamoPuzzleImageLoader::LoadPuzzleImage() {
    if (!puzzleImage) puzzleImage = GetComponent<platform::UiImage>();
    if (!puzzleImage) {
        platform::Log::Error("PellamoPuzzleImageLoader: no image on " + name());
        return false;
    }
    const auto info = PuzzleLevels::currentPuzzleInfo();
    const std::string path = info ? info->GetImageResPath() : std::string("(no current puzzle)");
    const auto file = info ? OwnPhotoLibrary::ResolvePicture(path) : std::nullopt;
    platform::Image pixels = file ? platform::ImageIO::Load(*file) : platform::Image{};
    auto texture = pixels.Empty() ? nullptr : platform::UiContext::CreateTexture(pixels);
    if (!texture) {
        // On this exit averageBrightness and the grid colour keep their earlier values.
        platform::Log::Error("Failed to load puzzle image: " + path);
        puzzleImage->SetEnabled(false);
        return false;
    }
    puzzleImage->SetSprite(platform::Sprite::FromTexture(texture));
    puzzleImage->SetEnabled(true);
    if (platform::Renderer* renderer = platform::UiContext::GetRenderer())
        averageBrightness = MeasureBrightness(*renderer, *texture);
    if (puzzleGrid) puzzleGrid->SetGridColor(OverlayColor(averageBrightness));
    return true;
}

float PellamoPuzzleImageLoader::MeasureBrightness(platform::Renderer& renderer, const platform::Texture& texture) {
    // The graphics device shrinks the picture; only the small copy comes back to memory.
    platform::Texture target = renderer.CreateRenderTarget(kProbeSize, kProbeSize);
    // A result of 0, here or for an empty read-back, counts as dark and so selects lightColor.
    if (!renderer.PushRenderTarget(target)) return 0.0f;
    renderer.Clear({0, 0, 0, 255});
    const platform::RectF whole{0, 0, static_cast<float>(kProbeSize), static_cast<float>(kProbeSize)};
    renderer.DrawQuad(texture, platform::Quad::FromRect(whole));
    const platform::Image probe = renderer.ReadPixels();
    // Popped before either return below, so the pushed target never stays behind.
    renderer.PopRenderTarget();
    if (probe.Empty()) return 0.0f;
    double sum = 0.0;
    for (int y = 0; y < probe.Height(); ++y)
        for (int x = 0; x < probe.Width(); ++x) {
            const platform::Color32 c = probe.At(x, y);
            // Pure green gives 0.7152 and so darkColor; pure red gives 0.2126 and so lightColor.
            sum += (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0;
        }
    return static_cast<float>(sum / (probe.Width() * probe.Height()));
}

} // namespace pellamo
