#pragma once
// BoundedJson: parses JSON read from outside the process (files, the network) with a cap on how
// deeply values nest. The library serialises and compares recursively, so a document nested a
// hundred thousand levels deep would overflow the stack the first time it is written back.

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class BoundedJson {
public:
    /// Deepest nesting of arrays and objects accepted; the game's own documents use fewer than ten.
    static constexpr int kMaxDepth = 64;

    /// True when no array or object in `text` nests deeper than `maxDepth` (strings are skipped,
    /// so brackets inside them do not count). Runs in one pass over the text.
    static bool DepthWithin(std::string_view text, int maxDepth = kMaxDepth);

    /// Parses `text` without throwing: a discarded value for bad JSON or one nested too deeply.
    template <typename Json = nlohmann::json> static Json Parse(std::string_view text, int maxDepth = kMaxDepth) {
        if (!DepthWithin(text, maxDepth)) return Json(Json::value_t::discarded);
        return Json::parse(text, nullptr, false);
    }
};

} // namespace platform
