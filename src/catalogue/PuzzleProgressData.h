#pragma once
// PuzzleProgressData: the progress record of one started puzzle, as the progress file holds it.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "catalogue/LocalTimestamp.h"

namespace pellamo {

class PuzzleProgressData {
public:
    /// The puzzle id.
    std::string Id;
    /// Pieces per row as last saved.
    int32_t ColumnCount = 0;
    /// Pieces per column; the game always writes it equal to ColumnCount.
    int32_t RowCount = 0;
    /// Percentage assembled: 0 untouched, 1..99 in progress, 100 completed.
    int32_t Progress = 0;
    /// Total play time in whole seconds.
    int32_t PuzzleTimeSecs = 0;
    /// When the record was built.
    LocalTimestamp LastUpdated;

    /// Builds a record with all values at once, stamped `now`.
    static PuzzleProgressData Create(std::string id, int32_t columnCount, int32_t rowCount, int32_t progress,
                                     int32_t puzzleTimeSecs, LocalTimestamp now);
    /// The file form: "Id", "ColumnCount", "RowCount", "Progress", "PuzzleTimeSecs", "LastUpdated"
    /// in this order.
    nlohmann::ordered_json ToJson() const;
    /// Reads the file form (members in any order); none when a member is missing, of the wrong
    /// type or out of the 32-bit range, or the date does not parse.
    static std::optional<PuzzleProgressData> FromJson(const nlohmann::json& json);
};

} // namespace pellamo
