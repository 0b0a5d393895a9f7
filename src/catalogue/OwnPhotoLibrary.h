#pragma once
// OwnPhotoLibrary: the player's own photos, kept in the persistent data folder as one picture
// per photo ("<id>.jpg", a 1024 square like the shipped pictures) and the index "own_photos.json" (id and name of each, oldest first), both
// written atomically. The index is read on first use; an entry whose picture has vanished is
// left out (logged) but stays in the index, and so does its progress record. The catalogue shows
// the photos as the category kCategoryName. Main thread only, except StorePicture.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Image;
}

namespace pellamo {

class OwnPhotoLibrary {
public:
    /// Name of the index file in the persistent data folder.
    static constexpr const char* kIndexFileName = "own_photos.json";
    /// The catalogue category of the player's photos (also its localisation key).
    static constexpr const char* kCategoryName = "MyPhotos";
    /// Quality of the stored JPEG: no visible loss at the puzzle's size, and quick to write.
    static constexpr int kJpegQuality = 92;
    /// Longest photo name kept, in bytes (a file name can be much longer).
    static constexpr std::size_t kMaxNameBytes = 60;

    /// One photo of the index.
    struct Entry {
        std::string id;   ///< a GUID, the puzzle's id everywhere
        std::string name; ///< the name shown for it (from the file's name)
        bool operator==(const Entry&) const = default;
    };

    /// Reads the index once (and sweeps away pictures whose writing was cut short); every other
    /// call does it too. Call it before a picture is written beside the game.
    static void EnsureLoaded();
    /// The photos whose pictures exist, newest first.
    static std::vector<Entry> Entries();
    /// True when `id` names a photo of the index (its picture present or not).
    static bool Contains(const std::string& id);
    /// The picture file of `id` ("" without a data folder).
    static std::string PicturePath(const std::string& id);
    /// The resource path the catalogue gives a photo: "Images/" + kCategoryName + "/" + id.
    static std::string ResPath(const std::string& id);
    /// The real file behind a picture's resource path: a photo's JPEG in the data folder, or the
    /// shipped resource (Resources::ResolvePath); nullopt when there is no such file.
    static std::optional<std::string> ResolvePicture(std::string_view resImagePath);
    /// A new random GUID (lower-case, 8-4-4-4-12 hex digits).
    static std::string NewId();
    /// A display name made from a file path: its stem, tidied and cut to kMaxNameBytes.
    static std::string NameFromPath(const std::string& path);

    /// Writes the picture of `id` as JPEG (kJpegQuality), atomically; false on failure (nothing left behind).
    /// Touches no shared state, so a worker thread may call it.
    static bool StorePicture(const std::string& id, const platform::Image& picture);
    /// Adds `entry` (its picture already stored) and rewrites the index; on failure deletes the
    /// picture again, logs and answers false, so nothing is half stored.
    static bool Add(const Entry& entry);
    /// Removes the photo `id` entirely: its picture, its save files (also kept bad copies), its
    /// progress record and its index entry. False (logged) when `id` is not a photo or the
    /// index could not be rewritten.
    static bool Delete(const std::string& id);
    /// Forgets what was read, so the next use reads the index again.
    static void Forget();
};

} // namespace pellamo
