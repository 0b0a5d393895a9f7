/*
 * Loads tile pictures on request, shrinks them, rounds their corners and keeps the resulting
 * textures by path in one per-process state. Get is the way in: it answers from the map or runs
 * Decode, which asks textureSize for the limit. Failures are kept as well as successes.
 */
#include "menus/PellamoMenuTextureCache.h"

#include <unordered_map>

#include "catalogue/OwnPhotoLibrary.h"
#include "menus/PellamoMenuSprites.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/Screen.h"
#include "platform/io/Resources.h"
#include "platform/render/ImageIO.h"
#include "platform/sdk/DeviceInfo.h"
#include "platform/ui/UiContext.h"

namespace pellamo {
namespace {

struct CacheState {
    int textureSize = 0; // 0 until first use
    int decodes = 0;
    std::unordered_map<std::string, std::shared_ptr<platform::Texture>> textures;
};

CacheState& State() {
    static platform::ProcessLocal<CacheState> state;
    return *state;
}

// The corner radius of a thumbnail, as a share of its width (matches the tile card's corners).
constexpr float kCornerShare = 0.07f;

std::shared_ptr<platform::Texture> Decode(const std::string& path) {
    const auto file = OwnPhotoLibrary::ResolvePicture(path); // a shipped picture or a player's photo
    if (!file) return nullptr;
    platform::Image image = platform::ImageIO::Load(*file);
    if (image.Empty()) return nullptr;
    const int size = PellamoMenuTextureCache::textureSize();
    // Only a picture wider than the limit is scaled, and it becomes square whatever its shape was;
    // a narrower one keeps its size.
    if (image.Width() > size) image = platform::ImageIO::Resize(image, size, size);
    // Taken from the width after scaling, so the share stays the same: 256 pixels give a radius of
    // 17.92, 128 give 8.96.
    PellamoMenuSprites::RoundCorners(image, static_cast<float>(image.Width()) * kCornerShare);
    return platform::UiContext::CreateTexture(image);
}

} // namespace

int PellamoMenuTextureCache::textureSize() {
    CacheState& state = State();
    if (state.textureSize == 0) {
        const int memory = platform::DeviceInfo::Get().systemMemoryMb;
        const int height = platform::Screen::height();
        // A height of 10 or less does not count as a small screen; memory alone decides then.
        const bool small = memory < 1000 || (height > 10 && height < 900);
        state.textureSize = small ? 128 : 256;
    }
    return state.textureSize;
}

std::shared_ptr<platform::Texture> PellamoMenuTextureCache::Get(const std::string& resImagePath) {
    CacheState& state = State();
    if (auto it = state.textures.find(resImagePath); it != state.textures.end()) return it->second;
    ++state.decodes;
    auto texture = Decode(resImagePath);
    if (!texture) platform::Log::Error("MainMenuItem.Init(), not found: " + resImagePath);
    // A null result is stored too, so a path that failed is neither tried nor logged again until
    // Clear.
    state.textures[resImagePath] = texture;
    return texture;
}

bool PellamoMenuTextureCache::Contains(const std::string& resImagePath) {
    return State().textures.count(resImagePath) > 0;
}

void PellamoMenuTextureCache::Clear() {
    // Also sets the decode count back to 0. Textures still held through a shared pointer elsewhere
    // stay alive.
    State() = CacheState{};
}

int PellamoMenuTextureCache::DecodeCount() {
    return State().decodes;
}

} // namespace pellamo
