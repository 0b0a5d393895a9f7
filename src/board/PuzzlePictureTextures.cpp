/*
 * Shares one texture per picture between callers, looked up by the picture's address and created
 * on the first request.
 */
#include "board/PuzzlePictureTextures.h"

#include <algorithm>
#include <vector>

#include "platform/core/ProcessLocal.h"
#include "platform/ui/UiContext.h"

namespace pellamo {
namespace {

struct Entry {
    // Weak, so the cache does not keep a picture alive.
    std::weak_ptr<const platform::Image> picture;
    const platform::Image* key = nullptr;
    std::shared_ptr<platform::Texture> texture;
};

std::vector<Entry>& Entries() {
    static platform::ProcessLocal<std::vector<Entry>> entries;
    return *entries;
}

// A texture lives as long as its picture: the board drops old pictures when a puzzle changes.
void DropDead(std::vector<Entry>& entries) {
    std::erase_if(entries, [](const Entry& e) { return e.picture.expired(); });
}

} // namespace

std::shared_ptr<platform::Texture> PuzzlePictureTextures::For(const PuzzlePicture& picture) {
    if (!picture || picture->Empty()) return nullptr;
    auto& entries = Entries();
    // This must come before the search: a new picture can get the address of a freed one and would
    // otherwise match its old entry.
    DropDead(entries);
    for (const Entry& e : entries)
        if (e.key == picture.get()) return e.texture;
    std::shared_ptr<platform::Texture> texture = platform::UiContext::CreateTexture(*picture);
    // A failure is not stored, so the next call tries again.
    if (!texture) return nullptr;
    entries.push_back({picture, picture.get(), texture});
    return texture;
}

int PuzzlePictureTextures::CachedCount() {
    auto& entries = Entries();
    DropDead(entries);
    return static_cast<int>(entries.size());
}

} // namespace pellamo
