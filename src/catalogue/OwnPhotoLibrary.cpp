/*
 * Stores the player's photos as JPEG files plus a JSON index, and keeps the two in step. Nearly
 * all access to the index goes through Loaded, which on first use sweeps unfinished pictures,
 * parses the index and then adopts pictures it does not name. Add and Delete write a changed copy
 * of the index to disk before they replace the list in memory. A new photo therefore takes
 * StorePicture first and Add second, under the same id. Entries hides photos whose picture file is
 * gone without dropping them from the index.
 */
#include "catalogue/OwnPhotoLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "catalogue/PuzzleProgressSaver.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/BoundedJson.h"
#include "platform/io/FileIO.h"
#include "platform/io/Paths.h"
#include "platform/io/Resources.h"
#include "platform/render/ImageIO.h"

namespace pellamo {
namespace {

using platform::FileIO;
using platform::Log;

struct LibraryState {
    bool loaded = false;
    std::vector<OwnPhotoLibrary::Entry> entries; // oldest first, as in the file
    std::set<std::string> missingLogged;         // a vanished picture is logged once per run
};

LibraryState& State() {
    static platform::ProcessLocal<LibraryState> state;
    return *state;
}

// An empty path stands for a missing data folder; SaveIndex reports it as a failure.
std::string IndexPath() {
    const std::string folder = platform::Paths::PersistentDataPath();
    return folder.empty() ? std::string() : platform::Paths::Combine(folder, OwnPhotoLibrary::kIndexFileName);
}

// An id becomes a file name, so only a GUID's letters are trusted.
bool IsPlainId(const std::string& id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || c == '-';
    });
}

// `good` tells a damaged index from a valid one that is merely empty. Single entries with a
// missing, malformed or repeated id are skipped without making the whole index bad, and the first
// of two equal ids wins.
std::vector<OwnPhotoLibrary::Entry> ParseIndex(const std::string& text, bool& good) {
    std::vector<OwnPhotoLibrary::Entry> entries;
    good = false;
    // The nesting depth is checked before the parser sees the text. The parse itself is told not
    // to throw, so broken JSON arrives as a discarded value.
    if (!platform::BoundedJson::DepthWithin(text)) return entries;
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("photos") || !doc["photos"].is_array()) return entries;
    good = true;
    for (const auto& item : doc["photos"]) {
        if (!item.is_object() || !item.contains("id") || !item["id"].is_string()) continue;
        OwnPhotoLibrary::Entry entry{item["id"].get<std::string>(), ""};
        if (item.contains("name") && item["name"].is_string()) entry.name = item["name"].get<std::string>();
        const bool seen = std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.id == entry.id; });
        if (IsPlainId(entry.id) && !seen) entries.push_back(std::move(entry));
    }
    return entries;
}

// A picture write cut short leaves "<id>.jpg." and six letters beside the data; the start-up
// sweep knows only JSON files, so the library sweeps its own.
void RemoveUnfinishedPictures(const std::string& folder) {
    std::error_code ec;
    // Paths are gathered first and deleted after the walk, because it is unspecified whether a
    // directory iterator notices changes made under it.
    std::vector<std::string> doomed;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        constexpr std::size_t kTail = 11; // ".jpg." and six letters
        // A 36-character id with its tail makes a name of 47 characters; cutting 11 leaves the id
        // to be checked.
        if (FileIO::IsTemporaryName(name, ".jpg") && IsPlainId(name.substr(0, name.size() - kTail)))
            doomed.push_back(it->path().string());
    }
    for (const auto& path : doomed) FileIO::Remove(path);
    if (!doomed.empty())
        Log::Warning("Own photos: removed " + std::to_string(doomed.size()) + " unfinished picture(s)");
}

bool SaveIndex(const std::vector<OwnPhotoLibrary::Entry>& entries);

// A stored picture the index does not name (the index was damaged, or the game stopped between
// storing a picture and adding it) is still the player's photo: it goes back into the index,
// oldest file first, rather than lying on the disk unseen.
void AdoptStrayPictures(const std::string& folder, std::vector<OwnPhotoLibrary::Entry>& entries) {
    std::error_code ec;
    std::vector<std::pair<std::filesystem::file_time_type, std::string>> strays;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.ends_with(".jpg") || !it->is_regular_file(ec)) continue;
        const std::string id = name.substr(0, name.size() - 4);
        const bool known = std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.id == id; });
        // NewId writes ids of exactly 36 characters, so a JPEG with a shorter hexadecimal name is
        // not taken for a photo.
        if (id.size() == 36 && IsPlainId(id) && !known) strays.emplace_back(it->last_write_time(ec), id);
    }
    if (strays.empty()) return;
    // Pairs sort by file time and then by id, which keeps the order fixed when two times are
    // equal. The strays go behind the indexed entries, whatever their age.
    std::sort(strays.begin(), strays.end());
    for (const auto& stray : strays) entries.push_back({stray.second, "Photo"});
    Log::Warning("Own photos: " + std::to_string(strays.size()) + " picture(s) missing from the index were added back");
    // The result is not needed here: if the write fails, the strays are still in memory for this
    // run and the next load finds them again.
    SaveIndex(entries);
}

void Load(LibraryState& state) {
    // Set before anything can return early, so a missing data folder is not tried again until
    // Forget.
    state.loaded = true;
    const std::string folder = platform::Paths::PersistentDataPath();
    if (folder.empty()) return;
    RemoveUnfinishedPictures(folder);
    const std::string path = IndexPath();
    if (FileIO::Exists(path)) {
        const auto text = FileIO::ReadAll(path);
        bool good = false;
        // A file that cannot be read leaves `good` false and is handled like a damaged one.
        if (text) state.entries = ParseIndex(*text, good);
        if (!good) {
            Log::Error(std::string("Own photos: bad index ") + OwnPhotoLibrary::kIndexFileName + ", starting empty");
            // The bad copy has to be kept before AdoptStrayPictures runs, since that may write a
            // new index to the same path.
            FileIO::KeepBadCopy(path);
        }
    }
    AdoptStrayPictures(folder, state.entries);
}

LibraryState& Loaded() {
    LibraryState& state = State();
    if (!state.loaded) Load(state);
    return state;
}

bool SaveIndex(const std::vector<OwnPhotoLibrary::Entry>& entries) {
    const std::string path = IndexPath();
    if (path.empty()) return false;
    nlohmann::ordered_json photos = nlohmann::ordered_json::array();
    for (const auto& e : entries) photos.push_back({{"id", e.id}, {"name", e.name}});
    const nlohmann::ordered_json doc = {{"photos", photos}};
    // The replace handler swaps invalid UTF-8 in a name for a replacement character; the default
    // handler would throw and the index would not be written.
    return FileIO::WriteAll(path, doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

// The save files of `id` at any size ("<id>_NxN.json") and the bad copies kept of them.
void RemoveSaveFiles(const std::string& id) {
    const std::string folder = platform::Paths::PersistentDataPath();
    std::error_code ec;
    std::vector<std::string> doomed;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The underscore ends the id, so files of a longer id that merely begins with this one are
        // left alone.
        if (!name.starts_with(id + "_")) continue;
        if (name.ends_with(".json") || name.ends_with(".json.bad")) doomed.push_back(it->path().string());
    }
    for (const auto& path : doomed) FileIO::Remove(path);
}

} // namespace

void OwnPhotoLibrary::EnsureLoaded() {
    (void)Loaded();
}

std::vector<OwnPhotoLibrary::Entry> OwnPhotoLibrary::Entries() {
    LibraryState& state = Loaded();
    std::vector<Entry> shown;
    // The index is oldest first, so walking it backwards gives the newest first.
    for (auto it = state.entries.rbegin(); it != state.entries.rend(); ++it) {
        if (FileIO::Exists(PicturePath(it->id))) shown.push_back(*it);
        else if (state.missingLogged.insert(it->id).second)
            Log::Warning("Own photo picture missing, left out of the menu: " + it->id);
    }
    return shown;
}

bool OwnPhotoLibrary::Contains(const std::string& id) {
    const auto& entries = Loaded().entries;
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == id; });
}

std::string OwnPhotoLibrary::PicturePath(const std::string& id) {
    const std::string folder = platform::Paths::PersistentDataPath();
    // The id check keeps dots and path separators out of the file name, so the result stays
    // directly inside the data folder.
    if (folder.empty() || !IsPlainId(id)) return {};
    return platform::Paths::Combine(folder, id + ".jpg");
}

std::string OwnPhotoLibrary::ResPath(const std::string& id) {
    return std::string("Images/") + kCategoryName + "/" + id;
}

std::optional<std::string> OwnPhotoLibrary::ResolvePicture(std::string_view resImagePath) {
    const std::string prefix = std::string("Images/") + kCategoryName + "/";
    // Paths outside the photo category go to the shipped resources. "Images/MyPhotos/" is 16
    // characters long, and what follows it is taken as the id.
    if (!resImagePath.starts_with(prefix)) return platform::Resources::ResolvePath(resImagePath);
    const std::string path = PicturePath(std::string(resImagePath.substr(prefix.size())));
    if (path.empty() || !FileIO::Exists(path)) return std::nullopt;
    return path;
}

std::string OwnPhotoLibrary::NewId() {
    // Ids must differ between runs and players, so they come from the system's entropy, not
    // from the game's (seeded) generator.
    std::random_device device;
    // Two draws from the device fill the upper and lower halves of the 64-bit seed.
    std::mt19937_64 bits((static_cast<uint64_t>(device()) << 32) ^ device());
    // The masks clear the bits that the GUID layout fixes before these are set. Low 16 bits of
    // ABCD in hi become 4BCD, and top 16 bits of FFFF in lo become BFFF, so the fourth group
    // starts with 8, 9, a or b.
    const uint64_t hi = (bits() & 0xFFFFFFFFFFFF0FFFull) | 0x4000ull;             // version 4
    const uint64_t lo = (bits() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull; // variant 1
    // The text takes 36 characters and a terminator, which fits in 40.
    char text[40];
    std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx", static_cast<unsigned long long>(hi >> 32),
                  static_cast<unsigned long long>((hi >> 16) & 0xFFFF), static_cast<unsigned long long>(hi & 0xFFFF),
                  static_cast<unsigned long long>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return text;
}

std::string OwnPhotoLibrary::NameFromPath(const std::string& path) {
    std::string stem = std::filesystem::path(path).stem().string();
    for (char& c : stem)
        if (c == '_' || static_cast<unsigned char>(c) < 0x20) c = ' ';
    if (stem.size() > kMaxNameBytes) {
        // stem[cut] is the first byte to be dropped. If it continues a letter, the cut moves back
        // to that letter's first byte: a two-byte letter at bytes 59 and 60 is dropped whole,
        // leaving 59 bytes.
        std::size_t cut = kMaxNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut; // whole UTF-8 letters
        stem.resize(cut);
    }
    // Trimming comes after the cut, so a space exposed at the new end goes too. A name of nothing
    // but blanks becomes empty.
    const auto first = stem.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return stem.substr(first, stem.find_last_not_of(' ') - first + 1);
}

bool OwnPhotoLibrary::StorePicture(const std::string& id, const platform::Image& picture) {
    const std::string path = PicturePath(id);
    return !path.empty() && platform::ImageIO::WriteJpeg(picture, path, kJpegQuality);
}

bool OwnPhotoLibrary::Add(const Entry& entry) {
    LibraryState& state = Loaded();
    // The change is made on a copy, so a failed write leaves the list in memory as it was and
    // matching the file.
    std::vector<Entry> next = state.entries;
    next.push_back(entry);
    if (!IsPlainId(entry.id) || !SaveIndex(next)) {
        Log::Error("Own photos: could not add " + entry.id + " to the index");
        // A picture left behind here would be adopted as a stray by the next load, although the
        // caller was told that adding failed.
        FileIO::Remove(PicturePath(entry.id));
        return false;
    }
    state.entries = std::move(next);
    Log::Info("Own photo added: " + entry.id);
    return true;
}

bool OwnPhotoLibrary::Delete(const std::string& id) {
    LibraryState& state = Loaded();
    if (!Contains(id)) {
        Log::Error("Own photos: no photo " + id + " to delete");
        return false;
    }
    std::vector<Entry> next;
    std::copy_if(state.entries.begin(), state.entries.end(), std::back_inserter(next),
                 [&](const Entry& e) { return e.id != id; });
    // The index is rewritten before any file is touched, so on failure the photo keeps its
    // picture, saves and progress.
    if (!SaveIndex(next)) {
        Log::Error("Own photos: could not remove " + id + " from the index");
        return false;
    }
    state.entries = std::move(next);
    if (const auto record = PuzzleProgressSaver::GetPuzzleProgressData(id))
        PuzzleProgressSaver::SetPuzzleProgress(id, record->ColumnCount, record->RowCount, 0, 0);
    RemoveSaveFiles(id);
    FileIO::Remove(PicturePath(id));
    Log::Info("Own photo deleted: " + id);
    return true;
}

void OwnPhotoLibrary::Forget() {
    // This also clears the record of logged pictures, so a vanished one is reported again after
    // the next load.
    State() = LibraryState{};
}

} // namespace pellamo
