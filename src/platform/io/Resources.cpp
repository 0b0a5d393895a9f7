/*
 * Turns resource names into files under one assets folder and reads them. The loaders all pass
 * through LoadText, then ResolvePath, then Locate, which checks the name, gets the root and tries
 * the extensions. Exists calls Locate directly and List reads a folder itself, with the same name
 * check and root. The root is looked up on first need and remembered once found, until SetRoot
 * clears it.
 */
#include "platform/io/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/BoundedJson.h"
#include "platform/io/FileIO.h"
#include "platform/io/Paths.h"

namespace platform {
namespace {

struct ResourcesState {
    std::string requestedRoot; // from SetRoot; empty means "beside the executable"
    std::string root;          // the folder found; empty until FindRoot succeeds
};

ResourcesState& State() {
    static ProcessLocal<ResourcesState> state;
    return *state;
}

std::string ExecutableFolder() {
    char* base = SDL_GetBasePath();
    // SDL may give no base path; the current folder then stands in, and SDL_free accepts the null.
    std::string dir = base != nullptr ? base : "./";
    SDL_free(base);
    return dir;
}

// A build keeps "assets" beside the executable; an installed game (PREFIX/bin) keeps them in
// PREFIX/share/pellamo-jigsaw, found relative to the executable so any prefix works.
std::string DefaultRoot() {
    const std::string dir = ExecutableFolder();
    std::string beside = Paths::Combine(dir, "assets");
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside;
    const std::string installed = Paths::Combine(dir, "../share/pellamo-jigsaw");
    // Normalising removes the "..": from "/opt/bin/" the result is "/opt/share/pellamo-jigsaw".
    if (std::filesystem::is_directory(installed, ec))
        return std::filesystem::path(installed).lexically_normal().string();
    // Neither folder exists here; this one is returned so that FindRoot has a path to name in its
    // error.
    return beside;
}

// Outside input names resources; it must never reach a file outside the assets folder.
bool IsSafe(std::string_view path) {
    // A NUL would end the name early in C file calls, so the file opened would not be the name
    // checked here.
    if (path.find('\0') != std::string_view::npos) return false;
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) return false;
    if (path.find(':') != std::string_view::npos) return false; // drive letters, URLs
    std::size_t start = 0;
    // Compares whole segments between slashes of either kind: "Images/../x" is refused at its
    // second segment, while "a..b" passes. With no slash left, find_first_of gives npos, which min
    // turns into the end of the path.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The real file of a safe, non-empty resource path, or "" when there is none.
std::string Locate(std::string_view resourcePath) {
    if (resourcePath.empty() || !IsSafe(resourcePath)) return {};
    const std::string root = Resources::Root();
    if (root.empty()) return {};
    std::string base = Paths::Combine(root, resourcePath);
    if (IsFile(base)) return base;
    // Extensions are appended, not swapped, and the first match wins: for "Music/CCInfo" with both
    // a .json and a .txt on disk, the .json is used.
    for (const char* ext : Resources::kExtensions) {
        std::string candidate = base + ext;
        if (IsFile(candidate)) return candidate;
    }
    return {};
}

// Locate answers "" for refused and missing names alike; this check tells them apart so that only
// refusals are logged. Exists does not call it and stays silent.
void LogRefused(std::string_view resourcePath) {
    if (!IsSafe(resourcePath)) Log::Error("Resources: refused path: " + std::string(resourcePath));
}

// Shared by both JSON loaders, which differ only in whether object keys keep their file order.
// Depth is checked on the raw text before any value is built, and a parse exception ends here as a
// logged nullopt, so callers need no try block of their own.
template <typename Json> std::optional<Json> ParseJson(std::string_view resourcePath) {
    const auto text = Resources::LoadText(resourcePath);
    if (!text) return std::nullopt;
    if (!BoundedJson::DepthWithin(*text)) {
        Log::Error("Resources: JSON nested too deeply in " + std::string(resourcePath));
        return std::nullopt;
    }
    try {
        return Json::parse(*text);
    } catch (const std::exception& e) {
        Log::Error("Resources: bad JSON in " + std::string(resourcePath) + ": " + e.what());
        return std::nullopt;
    }
}

} // namespace

void Resources::SetRoot(const std::string& dir) {
    State().requestedRoot = dir;
    // Forgets the folder found earlier, so the next FindRoot checks the new one; without this the
    // old root would stay in use.
    State().root.clear();
}

bool Resources::FindRoot(std::string& path) {
    auto& state = State();
    if (!state.root.empty()) {
        path = state.root;
        return true;
    }
    // Assigned before the check so the caller gets the searched folder on failure too. A failure
    // is not remembered: each later call searches and logs again.
    path = state.requestedRoot.empty() ? DefaultRoot() : state.requestedRoot;
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        Log::Error("Resources: assets folder not found: " + path);
        return false;
    }
    state.root = path;
    return true;
}

std::string Resources::Root() {
    std::string path;
    return FindRoot(path) ? path : std::string();
}

std::optional<std::string> Resources::ResolvePath(std::string_view resourcePath) {
    LogRefused(resourcePath);
    std::string file = Locate(resourcePath);
    if (file.empty()) return std::nullopt;
    return file;
}

bool Resources::Exists(std::string_view resourcePath) {
    return !Locate(resourcePath).empty();
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    const auto file = ResolvePath(resourcePath);
    if (!file) return std::nullopt;
    return FileIO::ReadAll(*file, FileIO::Links::Any); // shipped files are only read
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view resourcePath) {
    const auto text = LoadText(resourcePath);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view resourcePath) {
    return ParseJson<nlohmann::json>(resourcePath);
}

std::optional<nlohmann::ordered_json> Resources::LoadOrderedJson(std::string_view resourcePath) {
    return ParseJson<nlohmann::ordered_json>(resourcePath);
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> names;
    if (!IsSafe(folder)) {
        LogRefused(folder);
        return names;
    }
    const std::string root = Root();
    if (root.empty()) return names;
    std::error_code ec;
    // The error_code forms report failure without throwing. A folder that cannot be opened gives
    // an empty list, and an error part way ends the loop with the names read so far.
    for (std::filesystem::directory_iterator it(Paths::Combine(root, folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name.front() != '.') names.push_back(name);
    }
    // Directory order is unspecified, so sorting gives callers a stable order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace platform
