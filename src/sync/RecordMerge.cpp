/*
 * Reconciles two JSON copies of an account document entry by entry, keeping nothing between calls.
 * Values of the wrong type read through Member and IntOr count as absent, so a damaged field need
 * not spoil the rest. Progress gathers the deletions of both copies before it looks at a record,
 * and photos do the same, because an entry in one copy may have been deleted in the other. Streaks
 * are turned into day ranges by RunOf and compared as ranges.
 */
#include "sync/RecordMerge.h"

#include <algorithm>
#include <chrono>

#include "catalogue/PuzzleProgressData.h"

namespace pellamo {
namespace {

using Json = nlohmann::json;

// The answer refers into `object` or to one shared empty object, so it must not outlive `object`;
// callers can iterate it without checking for a missing key.
const Json& Member(const Json& object, const char* key) {
    static const Json empty = Json::object();
    if (!object.is_object()) return empty;
    const auto it = object.find(key);
    return it != object.end() && it->is_object() ? *it : empty;
}

// A number written as 3.0 is not an integer to the JSON library and gives the fallback too.
int64_t IntOr(const Json& object, const char* key, int64_t fallback) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

// Fields other than progress and play time come from the later record, and equal stamps favour
// `a`. With 40 % and 300 s stamped 10 against 30 % and 500 s stamped 20, the result is 40 %, 500
// s, stamp 20.
Json MergeRecord(const Json& a, const Json& b) {
    const auto ra = PuzzleProgressData::FromJson(a);
    const auto rb = PuzzleProgressData::FromJson(b);
    // When neither reads, `b` goes back as it is and MergeProgress drops it by its own FromJson
    // check.
    if (!ra || !rb) return ra ? a : b;
    const bool bLater = ra->LastUpdated < rb->LastUpdated;
    if (ra->ColumnCount != rb->ColumnCount || ra->RowCount != rb->RowCount) return bLater ? b : a;
    PuzzleProgressData out = bLater ? *rb : *ra;
    out.Progress = std::max(ra->Progress, rb->Progress);
    out.PuzzleTimeSecs = std::max(ra->PuzzleTimeSecs, rb->PuzzleTimeSecs);
    return out.ToJson();
}

// A run of days in a row: [first, last].
struct Run {
    int64_t first = 0;
    // Ending before it starts makes the default run empty.
    int64_t last = -1;
    bool Empty() const { return last < first; }
};

// A streak of 5 ending on day 100 is the run 96 to 100. A negative count clamps to 0 and so gives
// the empty run.
Run RunOf(const Json& streak) {
    const int64_t n = std::clamp<int64_t>(IntOr(streak, "streak", 0), 0, 99999);
    const int64_t last = IntOr(streak, "lastDay", 0);
    return n == 0 ? Run{} : Run{last - n + 1, last};
}

} // namespace

int64_t RecordMerge::StampMs(const Json& record) {
    const auto r = PuzzleProgressData::FromJson(record);
    if (!r) return 0;
    return std::chrono::duration_cast<std::chrono::milliseconds>(r->LastUpdated.utc.time_since_epoch()).count();
}

Json RecordMerge::MergeProgress(const Json& a, const Json& b) {
    Json deleted = Json::object();
    for (const Json* doc : {&a, &b})
        for (const auto& [id, ms] : Member(*doc, "deleted").items())
            if (ms.is_number_integer()) deleted[id] = std::max(ms.get<int64_t>(), IntOr(deleted, id.c_str(), 0));
    Json records = Json::object();
    const Json& ra = Member(a, "records");
    const Json& rb = Member(b, "records");
    for (const Json* side : {&ra, &rb})
        for (const auto& [id, record] : side->items()) {
            // An id in both copies is merged on the first pass and skipped on the second. One
            // dropped as deleted is merged again there, with the same outcome.
            if (records.contains(id)) continue;
            const Json merged = ra.contains(id) && rb.contains(id) ? MergeRecord(ra[id], rb[id]) : record;
            // With a deletion at 1000, a stamp of 1000 is gone and 1001 stays. The fallback of -1
            // lets a record stamped 0 through when its id was never deleted.
            if (PuzzleProgressData::FromJson(merged) && StampMs(merged) > IntOr(deleted, id.c_str(), -1))
                records[id] = merged;
        }
    return Json{{"records", records}, {"deleted", deleted}};
}

Json RecordMerge::MergeBest(const Json& a, const Json& b) {
    Json out = Json::object();
    for (const Json* doc : {&a, &b}) {
        if (!doc->is_object()) continue;
        for (const auto& [id, record] : doc->items()) {
            if (!record.is_object()) continue;
            // Indexing creates a null for a new id, which the next line turns into an empty
            // record; `mine` then writes straight into `out`.
            Json& mine = out[id];
            if (!mine.is_object()) mine = Json{{"Stars", 0}, {"BestSecs", Json::object()}};
            mine["Stars"] = std::max(IntOr(mine, "Stars", 0), IntOr(record, "Stars", 0));
            for (const auto& [size, secs] : Member(record, "BestSecs").items()) {
                // Negative times are skipped because -1 below means that no time is known yet; 0
                // counts as a time.
                if (!secs.is_number_integer() || secs.get<int64_t>() < 0) continue;
                Json& best = mine["BestSecs"];
                const int64_t was = IntOr(best, size.c_str(), -1);
                if (was < 0 || secs.get<int64_t>() < was) best[size] = secs.get<int64_t>();
            }
        }
    }
    return out;
}

Json RecordMerge::MergeStreak(const Json& a, const Json& b) {
    Run x = RunOf(a);
    Run y = RunOf(b);
    // An empty run has no days to join, so the other copy's values are answered as they stand, or
    // those of `b` when both are empty.
    if (x.Empty() || y.Empty()) {
        const Json& kept = x.Empty() ? b : a;
        return Json{{"streak", IntOr(kept, "streak", 0)}, {"lastDay", IntOr(kept, "lastDay", 0)}};
    }
    if (x.last < y.last) std::swap(x, y);
    Run out = x;
    // After the swap `x` ends last, so only its start matters. Days 10 to 14 and 7 to 9 touch and
    // give a streak of 8; had the second ended on day 8, the gap would leave 5.
    if (y.last >= x.first - 1) out.first = std::min(x.first, y.first);
    return Json{{"streak", std::min<int64_t>(out.last - out.first + 1, 99999)}, {"lastDay", out.last}};
}

std::set<std::string> RecordMerge::DeletedPhotos(const Json& photos) {
    std::set<std::string> out;
    if (!photos.is_object()) return out;
    const auto it = photos.find("deleted");
    if (it == photos.end() || !it->is_array()) return out;
    for (const auto& id : *it)
        if (id.is_string()) out.insert(id.get<std::string>());
    return out;
}

Json RecordMerge::MergePhotos(const Json& a, const Json& b) {
    std::set<std::string> deleted = DeletedPhotos(a);
    const std::set<std::string> more = DeletedPhotos(b);
    deleted.insert(more.begin(), more.end());
    Json photos = Json::array();
    std::set<std::string> seen;
    for (const Json* doc : {&a, &b}) {
        if (!doc->is_object() || !doc->contains("photos") || !(*doc)["photos"].is_array()) continue;
        for (const Json& p : (*doc)["photos"]) {
            if (!p.is_object() || !p.contains("id") || !p["id"].is_string()) continue;
            const std::string id = p["id"].get<std::string>();
            // The first entry with an id wins, name included, which also removes repeats within
            // one list.
            if (deleted.count(id) || !seen.insert(id).second) continue;
            const auto name = p.find("name");
            photos.push_back(Json{{"id", id}, {"name", name != p.end() && name->is_string() ? *name : Json("")}});
        }
    }
    return Json{{"photos", photos}, {"deleted", deleted}};
}

} // namespace pellamo
