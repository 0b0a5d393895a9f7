#pragma once
// SaveEnvelope: one puzzle save as an account holds it. Each game (a board begun afresh) has its
// own random id; two games merged keep the ids of both as aliases. Starting over or deleting a
// photo ends a game: its ids go into "dead", which only grows, so a copy of that game still on
// another device can never bring it back.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "board/PuzzleSaver.h"

namespace pellamo {

class SaveEnvelope {
public:
    /// The puzzle's id (the save file's stem before "_NxN").
    std::string puzzleId;
    /// The game this save belongs to.
    std::string gameId;
    /// Every game id merged into this one (gameId included).
    std::set<std::string> aliases;
    /// When the save last changed, in ms since 1970 (UTC): decides the later writer.
    int64_t updatedMs = 0;
    /// The board; none once the game ended.
    std::optional<PuzzleSaver> save;
    /// Game ids that ended: none of them comes back.
    std::set<std::string> dead;

    /// True when this envelope holds a board whose game did not end.
    bool IsLive() const;
    /// The merge of two envelopes of one save file (see SaveMerge for the board).
    static SaveEnvelope Merge(const SaveEnvelope& a, const SaveEnvelope& b);
    /// The document form.
    nlohmann::json ToJson() const;
    /// Reads the document form; none when it is not one.
    static std::optional<SaveEnvelope> FromJson(const nlohmann::json& json);
};

} // namespace pellamo
