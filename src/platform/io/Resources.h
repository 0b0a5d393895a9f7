#pragma once
// Resources: the read-only assets folder that ships beside the executable ("assets/" next to it,
// or the `--assets` folder). Resources are named by path without extension ("Images/Sea/abc",
// "Music/CCInfo"); the known extensions are tried in a fixed order. Paths that are absolute or
// contain ".." are refused, so outside input cannot reach files outside the assets folder.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class Resources {
public:
    /// Extensions tried after the exact name, in this order.
    static constexpr const char* kExtensions[] = {".json", ".txt", ".csv", ".jpg", ".jpeg",
                                                  ".png",  ".ogg", ".ttf", ".md"};

    /// Uses `dir` as the assets folder (the `--assets` flag and tests); checked by FindRoot.
    static void SetRoot(const std::string& dir);
    /// Makes sure an assets folder exists: the one set by SetRoot, else "assets" beside the
    /// executable (SDL_GetBasePath), else "../share/pellamo-jigsaw" from it (installed). True with `path` = the folder; false with `path` = the
    /// folder searched, and an error logged naming it (the game then exits with code 2).
    static bool FindRoot(std::string& path);
    /// The assets folder in use ("" when none was found); finds it on first use.
    static std::string Root();

    /// The real file of a resource (exact name first, then each known extension), for SDL
    /// loaders; nullopt when missing or the path is refused.
    static std::optional<std::string> ResolvePath(std::string_view resourcePath);
    /// True when ResolvePath would find a file.
    static bool Exists(std::string_view resourcePath);
    /// The whole file as text; nullopt when missing (silent) or unreadable (logged).
    static std::optional<std::string> LoadText(std::string_view resourcePath);
    /// The whole file as bytes; nullopt when missing (silent) or unreadable (logged).
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view resourcePath);
    /// The file parsed as JSON; nullopt when missing or on a parse error (logged with its message).
    static std::optional<nlohmann::json> LoadJson(std::string_view resourcePath);
    /// Like LoadJson, keeping the order of object keys as in the file.
    static std::optional<nlohmann::ordered_json> LoadOrderedJson(std::string_view resourcePath);
    /// Names (with extension, as on disk) of the files and folders directly in `folder`, sorted;
    /// hidden entries are skipped; empty when the folder is missing or refused. "" lists the root.
    static std::vector<std::string> List(std::string_view folder);
};

} // namespace platform
