/*
 * Tracks downloads of listed pictures in a browser build, while a native build answers from disk
 * alone. The browser side keeps one table, built on first use, that maps a resource path without
 * extension to its file and progress. Ensure starts a fetch and returns at once; a callback later
 * stores the bytes and marks the entry done, which callers learn by asking again. Arrival wraps
 * that polling in a coroutine, one check a frame.
 */
#include "platform/io/AssetFetch.h"

#include "platform/io/Resources.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/io/FileIO.h"
#include "platform/io/Paths.h"
#endif

namespace platform {

// The path is taken by value so the coroutine's frame owns it across the waits between frames.
Sequence AssetFetch::Arrival(std::string resourcePath) {
    while (Ensure(resourcePath) == AssetState::Fetching) co_await NextFrame();
}

#ifndef __EMSCRIPTEN__

// Ready even for a path that does not exist, so Arrival ends here without waiting a frame.
AssetState AssetFetch::Ensure(std::string_view) {
    return AssetState::Ready;
}

bool AssetFetch::Available(std::string_view resourcePath) {
    return Resources::Exists(resourcePath);
}

#else

namespace {
// The list of downloadable pictures the build writes into the package: one file path a line.
constexpr const char* kListResource = "WebPictures";
constexpr const char* kPicturesUrl = "pictures/";

struct Entry {
    std::string file; ///< path inside the assets folder, with its extension
    bool fetching = false;
    // Means no further attempt, not success: a failed download or store sets it too.
    bool done = false;
};

std::unordered_map<std::string, Entry>& Entries() {
    static std::unordered_map<std::string, Entry> entries = [] {
        std::unordered_map<std::string, Entry> list;
        std::istringstream lines(Resources::LoadText(kListResource).value_or(""));
        for (std::string file; std::getline(lines, file);) {
            if (file.empty()) continue;
            const auto dot = file.find_last_of('.');
            // The key drops the extension, as callers do: "cats/tom.png" is found under
            // "cats/tom".
            list[file.substr(0, dot)] = Entry{file};
        }
        return list;
    }();
    return entries;
}

// mkdir -p for the folders of `path`.
void MakeFolders(const std::string& path) {
    // The search starts at 1 to skip a leading slash: "/a/b/c.png" makes "/a", then "/a/b".
    // Folders that already exist just make mkdir fail, which is ignored.
    for (auto slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0755);
}

void Arrived(emscripten_fetch_t* fetch) {
    auto* entry = static_cast<Entry*>(fetch->userData);
    const std::string target = Paths::Combine(Resources::Root(), entry->file);
    MakeFolders(target);
    // FileIO's atomic write: a cut-short store never leaves half a picture in place.
    const bool written =
        FileIO::WriteAll(target, std::string_view(fetch->data, static_cast<std::size_t>(fetch->numBytes)));
    if (!written) Log::Error("AssetFetch: could not store " + target);
    entry->fetching = false;
    entry->done = true;
    // Closing frees the downloaded bytes, so it must come after the write.
    emscripten_fetch_close(fetch);
}

void Failed(emscripten_fetch_t* fetch) {
    auto* entry = static_cast<Entry*>(fetch->userData);
    Log::Error("AssetFetch: download failed: " + std::string(kPicturesUrl) + entry->file + " (status " +
               std::to_string(fetch->status) + ")");
    entry->fetching = false;
    entry->done = true;
    emscripten_fetch_close(fetch);
}

void Start(Entry& entry) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = &Arrived;
    attr.onerror = &Failed;
    // The pointer outlives the request: the table is static and never loses entries after it is
    // built.
    attr.userData = &entry;
    entry.fetching = true;
    const std::string url = kPicturesUrl + entry.file;
    emscripten_fetch(&attr, url.c_str());
}
} // namespace

AssetState AssetFetch::Ensure(std::string_view resourcePath) {
    auto& entries = Entries();
    const auto it = entries.find(std::string(resourcePath));
    if (it == entries.end() || it->second.done) return AssetState::Ready;
    Entry& entry = it->second;
    if (entry.fetching) return AssetState::Fetching;
    // A file already on disk needs no download, and marking it done spares later calls this check.
    if (Resources::Exists(resourcePath)) {
        entry.done = true;
        return AssetState::Ready;
    }
    Start(entry);
    return AssetState::Fetching;
}

bool AssetFetch::Available(std::string_view resourcePath) {
    return Entries().contains(std::string(resourcePath)) || Resources::Exists(resourcePath);
}

#endif

} // namespace platform
