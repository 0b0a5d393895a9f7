/*
 * Keeps one JSON object keyed by puzzle id, with entries such as {"Stars": 2, "BestSecs": {"12":
 * 340}}, where 12 is the pieces per side. The file is read on first use and served from memory
 * afterwards. A finish updates the object in memory, then queues the whole of it for writing.
 */
#include "catalogue/PuzzleBestRecords.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/FileIO.h"
#include "platform/io/FileWriteQueue.h"
#include "platform/io/Paths.h"

namespace pellamo {
namespace {

using platform::FileIO;

struct RecordsState {
    bool loaded = false;
    nlohmann::json records = nlohmann::json::object();
};

RecordsState& State() {
    static platform::ProcessLocal<RecordsState> state;
    return *state;
}

std::string FilePath() {
    const std::string folder = platform::Paths::PersistentDataPath();
    return folder.empty() ? std::string() : platform::Paths::Combine(folder, PuzzleBestRecords::kFileName);
}

// Only members of the expected shape count; anything else reads as no record.
int IntMember(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return 0;
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? std::max(0, it->get<int>()) : 0;
}

nlohmann::json& Records() {
    RecordsState& state = State();
    if (state.loaded) return state.records;
    // Set before the file is tried, so a missing or bad file is not read and logged again on each
    // query.
    state.loaded = true;
    const std::string path = FilePath();
    if (path.empty() || !FileIO::Exists(path)) return state.records;
    const auto text = FileIO::ReadAll(path);
    // With exceptions off, broken JSON gives a discarded value, which fails is_object() just as a
    // valid array does; both end up as a .bad copy.
    auto parsed = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (text && parsed.is_object()) {
        state.records = std::move(parsed);
    } else if (text) {
        platform::Log::Error("PuzzleBestRecords: bad records file kept as .bad: " + path);
        FileIO::KeepBadCopy(path);
    } else {
        platform::Log::Error("PuzzleBestRecords: records file unreadable: " + path);
    }
    return state.records;
}

void Save() {
    const std::string path = FilePath();
    if (path.empty()) return;
    // The capture copies the records, so later changes in memory cannot alter the text while it is
    // being built.
    platform::FileWriteQueue::WriteBuilt(platform::WriteMode::Queued, path,
                                         [json = Records()] { return json.dump(2); });
}

} // namespace

int PuzzleBestRecords::StarsForSize(int piecesPerSide) {
    // For example, 6 a side is 36 pieces and 1 star, 12 is 144 and 2 stars, 13 is 169 and 3 stars.
    const int pieces = piecesPerSide * piecesPerSide;
    if (pieces <= 36) return 1;
    return pieces <= 144 ? 2 : 3;
}

PuzzleBestRecords::Finish PuzzleBestRecords::RecordFinish(const std::string& id, int piecesPerSide, int seconds) {
    // The old best is looked up before the record changes; otherwise a first finish would report
    // its own time as the previous best.
    Finish finish{StarsForSize(piecesPerSide), std::max(0, seconds), BestSeconds(id, piecesPerSide)};
    nlohmann::json& record = Records()[id];
    if (!record.is_object()) record = nlohmann::json::object();
    record["Stars"] = std::max(finish.stars, IntMember(record, "Stars"));
    nlohmann::json& times = record["BestSecs"];
    if (!times.is_object()) times = nlohmann::json::object();
    // Only a strictly shorter time replaces the old one: with 300 stored, 280 is written and 300
    // changes nothing.
    if (!finish.previousBestSecs || finish.seconds < *finish.previousBestSecs)
        times[std::to_string(piecesPerSide)] = finish.seconds;
    Save();
    return finish;
}

void PuzzleBestRecords::Forget() {
    State() = RecordsState{};
}

int PuzzleBestRecords::BestStars(const std::string& id) {
    const nlohmann::json& records = Records();
    const auto it = records.find(id);
    // The number comes from a file, so it is capped at 3 here, while IntMember raises negatives to
    // 0.
    return it == records.end() ? 0 : std::min(3, IntMember(*it, "Stars"));
}

std::optional<int> PuzzleBestRecords::BestSeconds(const std::string& id, int piecesPerSide) {
    const nlohmann::json& records = Records();
    const auto it = records.find(id);
    if (it == records.end() || !it->is_object() || !it->contains("BestSecs")) return std::nullopt;
    const nlohmann::json& times = (*it)["BestSecs"];
    // When the times are not an object, this yields end(), which the next test turns into no
    // record.
    const auto time = times.is_object() ? times.find(std::to_string(piecesPerSide)) : times.end();
    if (time == times.end() || !time->is_number_integer() || time->get<int>() < 0) return std::nullopt;
    return time->get<int>();
}

} // namespace pellamo
