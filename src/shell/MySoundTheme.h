#pragma once
// MySoundTheme: the list of theme sounds, read from a JSON resource of the form
//   {"Sounds": [{"ID": "GoHomeSound", "Clip": "Sounds/GoHomeSound"}, ...]}
// where "Clip" is a resource path (an empty or absent "Clip" gives an entry without a clip).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/MySoundEntry.h"

namespace pellamo {

class MySoundTheme {
public:
    /// The resource the game's theme is read from.
    static constexpr const char* kResource = "Sounds/theme";

    /// The entries in file order; ids compare exactly and the first match wins.
    std::vector<MySoundEntry> Sounds;

    /// The first entry with `id`, or null.
    const MySoundEntry* Find(std::string_view id) const;

    /// Reads the theme at `resourcePath` and loads its clips (a missing or undecodable file is
    /// logged once and leaves its entry without a clip). Nullopt, logged, when the resource is
    /// missing or not a theme.
    static std::optional<MySoundTheme> Load(std::string_view resourcePath);
};

} // namespace pellamo
