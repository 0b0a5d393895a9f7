#pragma once
// RecordMerge: the merges of the account's small documents, each a pure function of two copies
// that keeps what either holds (only the order of the photo list follows the first copy).
//   progress: {"records": {id: progress record}, "deleted": {id: ms}}. Two records of one size
//     keep the most progress, the longest play and the latest stamp; of two sizes the later
//     record wins. A record stamped before its id's deletion is gone.
//   best:     {id: {"Stars": N, "BestSecs": {"n": secs}}} (puzzle_records.json): the most stars,
//     the shortest time at each size.
//   streak:   {"streak": N, "lastDay": D}: the days in a row ending on lastDay. Two runs that
//     overlap or touch are one run; otherwise the one that ends later counts.
//   photos:   {"photos": [{"id", "name"}], "deleted": [id]}: every photo of either, less the
//     deleted ones, which stay deleted; the first copy's order, then the second's new photos.

#include <cstdint>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace pellamo {

class RecordMerge {
public:
    static nlohmann::json MergeProgress(const nlohmann::json& a, const nlohmann::json& b);
    static nlohmann::json MergeBest(const nlohmann::json& a, const nlohmann::json& b);
    static nlohmann::json MergeStreak(const nlohmann::json& a, const nlohmann::json& b);
    static nlohmann::json MergePhotos(const nlohmann::json& a, const nlohmann::json& b);
    /// The ids in a photos document's "deleted" list.
    static std::set<std::string> DeletedPhotos(const nlohmann::json& photos);
    /// A progress record's "LastUpdated" in ms since 1970 (UTC); 0 when it does not read.
    static int64_t StampMs(const nlohmann::json& record);
};

} // namespace pellamo
