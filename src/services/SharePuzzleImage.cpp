/*
 * Makes a square picture of the current puzzle, writes it as a PNG to the temporary folder and
 * hands it to the share service. ShareNow() reaches the component through a per-process reference
 * that Awake() sets and OnDestroy() clears. Share() runs load, render, write and share in that
 * order, and stops with a logged error and false when one of the first three fails.
 */
#include "services/SharePuzzleImage.h"

#include <algorithm>

#include "catalogue/OwnPhotoLibrary.h"
#include "catalogue/PuzzleLevels.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/Paths.h"
#include "platform/io/Resources.h"
#include "platform/render/ImageIO.h"
#include "platform/sdk/ShareService.h"
#include "platform/sdk/Toast.h"
#include "shell/MyLang.h"

namespace pellamo {
namespace {
platform::Ref<SharePuzzleImage>& Instance() {
    static platform::ProcessLocal<platform::Ref<SharePuzzleImage>> instance;
    return *instance;
}

platform::Image LoadPicture() {
    const auto info = PuzzleLevels::currentPuzzleInfo();
    // No current puzzle and no picture file both give an empty image, which Share() reports as a
    // failed load.
    if (!info) return {};
    const auto file = OwnPhotoLibrary::ResolvePicture(info->GetImageResPath());
    return file ? platform::ImageIO::Load(*file) : platform::Image{};
}
} // namespace

platform::Ref<SharePuzzleImage> SharePuzzleImage::instance() {
    return Instance();
}

void SharePuzzleImage::Awake() {
    Instance() = platform::Ref<SharePuzzleImage>(this);
}

void SharePuzzleImage::OnDestroy() {
    // Clears the reference only if it still points here; a newer component may have registered
    // before this one is destroyed.
    if (Instance().Get() == this) Instance() = {};
}

bool SharePuzzleImage::ShareNow() {
    if (auto current = Instance()) return current->Share();
    platform::Log::Error("SharePuzzleImage instance not found in scene.");
    return false;
}

platform::Image SharePuzzleImage::Render(const platform::Image& picture) {
    if (picture.Empty()) return {};
    // Cover the square: the shorter side fills it, the longer one is cropped evenly.
    const int side = std::min(picture.Width(), picture.Height());
    platform::Image square(side, side);
    // A 640 x 480 picture has side 480, so x0 = 80 and y0 = 0, cutting 80 columns from each side.
    // An odd surplus loses its extra column or row at the far edge.
    const int x0 = (picture.Width() - side) / 2, y0 = (picture.Height() - side) / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) square.At(x, y) = picture.At(x0 + x, y0 + y);
    platform::Image out = platform::ImageIO::Resize(square, kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) out.At(x, y).a = 255; // the shared image has no transparency
    return out;
}

bool SharePuzzleImage::Share() {
    const platform::Image picture = LoadPicture();
    if (picture.Empty()) {
        platform::Log::Error("Failed to load puzzle texture.");
        return false;
    }
    const platform::Image rendered = Render(picture);
    if (rendered.Empty()) {
        platform::Log::Error("Failed to render camera.");
        return false;
    }
    const std::string cache = platform::Paths::TemporaryCachePath();
    const std::string path = platform::Paths::Combine(cache, kFileName);
    // The empty folder is tested first, so without a temporary folder nothing is written.
    if (cache.empty() || !platform::ImageIO::WritePng(rendered, path)) {
        platform::Log::Error("SharePuzzleImage: could not write " + path);
        return false;
    }
    // Set only after the write succeeded, so a failed attempt leaves the earlier path in place.
    lastPath_ = path;
    platform::Log::Info("Saved puzzle image to: " + path);
    const bool shared = platform::ShareService::Share({path, "image/png", "", kChooserTitle});
    // Without a share sheet the player would see no result, so a message names the place of the
    // file instead.
    if (shared && !platform::ShareService::ShowsShareSheet()) {
        platform::Toast::Show(MyLang::Fill(MyLang::Get("Share_Saved"), "{0}", path));
    }
    return shared;
}

} // namespace pellamo
