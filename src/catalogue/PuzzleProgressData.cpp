/*
 * Turns one progress record into JSON and back. Reading is all or nothing: the first member that
 * fails a check ends it with none, so a half-filled record never reaches the caller.
 */
#include "catalogue/PuzzleProgressData.h"

#include <limits>

namespace pellamo {
namespace {

// Leaves `out` untouched on failure. A number written as 3.0 counts as a float and is refused.
bool ReadInt(const nlohmann::json& json, const char* key, int32_t& out) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return false;
    const auto value = it->get<int64_t>();
    // Checked unsigned first, because a huge value wraps in the signed copy: 18446744073709551615
    // becomes -1 there and would pass the range test below.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        return false;
    }
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(value);
    return true;
}

} // namespace

PuzzleProgressData PuzzleProgressData::Create(std::string id, int32_t columnCount, int32_t rowCount, int32_t progress,
                                              int32_t puzzleTimeSecs, LocalTimestamp now) {
    // Values are matched to members by declaration order, so reordering the fields in the class
    // would silently swap the integers.
    return PuzzleProgressData{std::move(id), columnCount, rowCount, progress, puzzleTimeSecs, now};
}

nlohmann::ordered_json PuzzleProgressData::ToJson() const {
    // The ordered type keeps insertion order, so these assignments fix the member order in the
    // file.
    nlohmann::ordered_json json;
    json["Id"] = Id;
    json["ColumnCount"] = ColumnCount;
    json["RowCount"] = RowCount;
    json["Progress"] = Progress;
    json["PuzzleTimeSecs"] = PuzzleTimeSecs;
    json["LastUpdated"] = LastUpdated.ToIso();
    return json;
}

std::optional<PuzzleProgressData> PuzzleProgressData::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    PuzzleProgressData data;
    const auto id = json.find("Id");
    const auto date = json.find("LastUpdated");
    if (id == json.end() || !id->is_string() || date == json.end() || !date->is_string()) return std::nullopt;
    if (!ReadInt(json, "ColumnCount", data.ColumnCount) || !ReadInt(json, "RowCount", data.RowCount) ||
        !ReadInt(json, "Progress", data.Progress) || !ReadInt(json, "PuzzleTimeSecs", data.PuzzleTimeSecs)) {
        return std::nullopt;
    }
    const auto stamp = LocalTimestamp::ParseIso(date->get<std::string>());
    if (!stamp) return std::nullopt;
    data.Id = id->get<std::string>();
    data.LastUpdated = *stamp;
    return data;
}

} // namespace pellamo
