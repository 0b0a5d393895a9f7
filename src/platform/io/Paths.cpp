/*
 * Keeps one data folder path in process-wide state and derives the other locations from it. Init
 * gets a folder from SDL and hands it to SetPersistentDataPath, which alone stores a path, and
 * only once the folder exists. Until one of them succeeds the stored path is empty, and both
 * folder getters answer with an empty string.
 */
#include "platform/io/Paths.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"

namespace platform {
namespace {

struct PathsState {
    std::string dataPath;
};

PathsState& State() {
    static ProcessLocal<PathsState> state;
    return *state;
}

// Creates `dir` (and its parents) when missing; logs and answers false when that fails.
bool EnsureFolder(const std::string& dir, const char* what) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Success is judged by whether a folder is there now; ec only supplies the message, and is
    // clear when there is no system error to report.
    if (std::filesystem::is_directory(dir)) return true;
    Log::Error(std::string("Paths: cannot create the ") + what + " folder: " + dir + ": " +
               (ec ? ec.message() : "not a folder"));
    return false;
}

// The size check keeps a lone "/" intact, while "/data//" becomes "/data".
std::string WithoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

} // namespace

bool Paths::Init(const std::string& org, const std::string& app) {
    if (!State().dataPath.empty()) return true; // `--data-dir` wins
    char* pref = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (pref == nullptr) {
        Log::Error(std::string("Paths: no persistent data folder: ") + SDL_GetError());
        return false;
    }
    // Copied before SDL's buffer is freed on the next line.
    const std::string dir = pref;
    SDL_free(pref);
    return SetPersistentDataPath(dir);
}

bool Paths::SetPersistentDataPath(const std::string& dir) {
    if (dir.empty() || !EnsureFolder(dir, "data")) return false;
    State().dataPath = WithoutTrailingSlash(dir);
    return true;
}

std::string Paths::PersistentDataPath() {
    return State().dataPath;
}

std::string Paths::TemporaryCachePath() {
    if (State().dataPath.empty()) return {};
    const std::string cache = Combine(State().dataPath, "cache");
    return EnsureFolder(cache, "cache") ? cache : std::string();
}

std::string Paths::Combine(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    while (a.size() > 1 && a.back() == '/') a.remove_suffix(1);
    while (!b.empty() && b.front() == '/') b.remove_prefix(1);
    // Here `a` ends in a slash only when it is the root, so "/" and "x" give "/x", while "a//" and
    // "/b" give "a/b".
    std::string joined(a);
    if (joined.back() != '/') joined += '/';
    joined += b;
    return joined;
}

} // namespace platform
