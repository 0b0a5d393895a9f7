/*
 * Keeps the progress records of started puzzles in memory and mirrors them in one JSON file in the
 * data folder. Queries and changes call EnsureLoaded first; Load parses the file and ApplyPending
 * merges in whatever changed while it could not be read. Save refuses to write until a load has
 * succeeded, so an unreadable file is never replaced by a partial set. SetPuzzleProgress stores a
 * record, or for progress 0 removes it together with the board's save file, and then saves. The
 * overloads without an id work on the current puzzle of PuzzleLevels.
 */
#include "catalogue/PuzzleProgressSaver.h"

#include <algorithm>
#include <set>

#include "catalogue/AppSettings.h"
#include "catalogue/PuzzleLevels.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/BoundedJson.h"
#include "platform/io/FileIO.h"
#include "platform/io/Paths.h"

namespace pellamo {
namespace {

using platform::FileIO;
using platform::Log;

// Records keep the order the file held them in (new ids go last), so ties in time keep it.
struct ProgressState {
    // Each id occurs once: PutRecord replaces in place and the parser skips repeated keys. Save
    // depends on this, since it appends members without looking for duplicates.
    std::vector<std::pair<std::string, PuzzleProgressData>> puzzleData;
    bool isLoaded = false;
    // Changes made while the file could not be read, applied over it once it reads.
    std::set<std::string> pendingRemovals;
    // An id is in at most one of the two sets, because SetPuzzleProgress takes it out of one when
    // it enters the other; the latest change wins.
    std::set<std::string> pendingWrites;
    // EnsureLoaded retries a failed read on each call, so without this flag the log would fill
    // with the same error.
    bool readErrorLogged = false;
    PuzzleProgressSaver::Clock clock;
};

ProgressState& State() {
    static platform::ProcessLocal<ProgressState> state;
    return *state;
}

// A linear search; the iterator is valid only until a record is added or removed.
auto FindRecord(ProgressState& state, const std::string& id) {
    return std::find_if(state.puzzleData.begin(), state.puzzleData.end(),
                        [&](const auto& entry) { return entry.first == id; });
}

void PutRecord(ProgressState& state, const std::string& id, PuzzleProgressData record) {
    auto it = FindRecord(state, id);
    if (it != state.puzzleData.end()) {
        // Overwriting keeps the record's position, and with it the order among records of equal
        // time.
        it->second = std::move(record);
    } else {
        state.puzzleData.emplace_back(id, std::move(record));
    }
}

void RemoveRecord(ProgressState& state, const std::string& id) {
    auto it = FindRecord(state, id);
    if (it != state.puzzleData.end()) state.puzzleData.erase(it);
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Collects the member names of the top-level object in file order (a parse callback would do
// the same, but the library's callback parser rescans each object it closes: quadratic).
struct TopLevelKeys : nlohmann::json_sax<nlohmann::json> {
    // Holds a reference, so the caller's vector must outlive the parse.
    explicit TopLevelKeys(std::vector<std::string>& out) : keys(out) {}
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    // The comma expression counts the level and then answers true, which tells the parser to go
    // on.
    bool start_object(std::size_t) override { return ++depth, true; }
    bool end_object() override { return --depth, true; }
    bool start_array(std::size_t) override { return ++depth, true; }
    bool end_array() override { return --depth, true; }
    bool key(string_t& name) override {
        // Depth 1 is directly inside the outermost object. In {"a": {"Id": "a"}} the key "a" is
        // collected at depth 1, and "Id" is ignored at depth 2.
        if (depth == 1) keys.push_back(name);
        return true;
    }
    // Answering false stops the parse and makes sax_parse return false.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    std::vector<std::string>& keys;
    int depth = 0;
};

// Records come out in the file's order, which ties in time keep; the key order is taken in a
// first pass, so the whole read stays linear in the number of records.
bool ParseRecordText(const std::string& text, PuzzleProgressSaver::Records& out) {
    if (IsBlank(text)) return true; // an empty document parses to nothing
    // Checked ahead of both parses, so text nested beyond the limit reaches neither.
    if (!platform::BoundedJson::DepthWithin(text)) return false;
    std::vector<std::string> order;
    TopLevelKeys keys{order};
    if (!nlohmann::json::sax_parse(text, &keys)) return false;
    // The final false turns exceptions off; a syntax error yields a discarded value instead.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return false;
    if (json.is_null()) return true;
    if (!json.is_object()) return false;
    bool allGood = true;
    std::set<std::string> seen;
    for (const std::string& key : order) {
        if (!seen.insert(key).second) continue; // a repeated key holds its last value, listed once
        if (auto record = PuzzleProgressData::FromJson(json.at(key))) {
            // Lookups go by the member name and listings by "Id": a damaged file must not make
            // them disagree, so the name the record is filed under wins.
            if (record->Id != key) {
                platform::Log::Warning("PuzzleProgressSaver: record filed under \"" + key + "\" names itself \"" +
                                       record->Id + "\"; using \"" + key + "\"");
                record->Id = key;
            }
            out.emplace_back(key, std::move(*record));
        } else {
            // A bad record does not stop the loop. With three records, one of them lacking
            // "Progress", `out` receives the other two and the answer is false, which lets Load
            // keep what was readable.
            allGood = false;
        }
    }
    return allGood;
}

void ApplyPending(ProgressState& state, std::vector<std::pair<std::string, PuzzleProgressData>> loaded) {
    // The memory records are set aside because the file's records become the base. Removals are
    // applied to that base first, then the pending writes: a file with A and B, a removed A and a
    // written C end as B, C.
    auto current = std::move(state.puzzleData);
    state.puzzleData = std::move(loaded);
    for (const auto& id : state.pendingRemovals) RemoveRecord(state, id);
    for (auto& [id, record] : current) {
        // Memory records that are not pending are dropped, so a repeated Load takes the file's
        // version of them.
        if (state.pendingWrites.count(id)) PutRecord(state, id, std::move(record));
    }
    state.pendingRemovals.clear();
    state.pendingWrites.clear();
}

LocalTimestamp Now(const ProgressState& state) {
    return state.clock ? state.clock() : LocalTimestamp::Now();
}

// An empty string stands for no current puzzle.
std::string CurrentPuzzleId() {
    const auto info = PuzzleLevels::currentPuzzleInfo();
    return info ? info->id : std::string();
}

} // namespace

bool PuzzleProgressSaver::ParseRecords(const std::string& text, Records& out) {
    return ParseRecordText(text, out);
}

// Empty without a data folder: Load then starts with no file, and Save refuses.
std::string PuzzleProgressSaver::FilePath() {
    const std::string folder = platform::Paths::PersistentDataPath();
    return folder.empty() ? std::string() : platform::Paths::Combine(folder, kFileName);
}

void PuzzleProgressSaver::SetClock(Clock clock) {
    State().clock = std::move(clock);
}

void PuzzleProgressSaver::Forget() {
    // The clock outlives the reset; records and pending changes do not.
    Clock clock = std::move(State().clock);
    State() = ProgressState{};
    State().clock = std::move(clock);
}

bool PuzzleProgressSaver::Load() {
    ProgressState& state = State();
    const std::string path = FilePath();
    if (path.empty() || !FileIO::Exists(path)) {
        // No file counts as a successful load of nothing, yet pending writes still have to be
        // carried into the records.
        ApplyPending(state, {});
        state.isLoaded = true;
        return true;
    }
    const auto text = FileIO::ReadAll(path);
    // Here isLoaded stays false: changes collect in the pending sets, Save refuses, and the next
    // EnsureLoaded tries the file again.
    if (!text) {
        // The file may hold the player's whole history: never replace it with what memory holds.
        if (!state.readErrorLogged) Log::Error("PuzzleProgressSaver: progress file unreadable, kept: " + path);
        state.readErrorLogged = true;
        return false;
    }
    Records loaded;
    const bool valid = ParseRecords(*text, loaded);
    ApplyPending(state, std::move(loaded));
    // Must precede the Save() below, which refuses while this is false. Malformed content also
    // counts as loaded; only a failed read does not.
    state.isLoaded = true;
    if (!valid) {
        Log::Error("PuzzleProgressSaver: bad progress file kept as .bad: " + path);
        // Whatever was readable stays: it is written back at once, the original lies beside it.
        if (FileIO::KeepBadCopy(path) && !state.puzzleData.empty()) Save();
    }
    return true;
}

// May return with nothing loaded when the read fails; callers then work on what memory holds.
void PuzzleProgressSaver::EnsureLoaded() {
    if (!State().isLoaded) Load();
}

bool PuzzleProgressSaver::Save(platform::WriteMode mode, platform::WriteDone done) {
    ProgressState& state = State();
    const std::string path = FilePath();
    // Each refusal also reports false through `done`, so a caller waiting on the callback still
    // gets its answer. `done` is moved away only after both checks.
    const auto refuse = [&done](const std::string& why) {
        Log::Error(why);
        if (done) done(false);
        return false;
    };
    if (path.empty()) return refuse("PuzzleProgressSaver: no data folder, progress not saved");
    if (!state.isLoaded) return refuse("PuzzleProgressSaver: progress file unreadable, not overwritten: " + path);
    // The records are copied now; an autosave turns them into text on the writer thread.
    return platform::FileWriteQueue::WriteBuilt(
        mode, path,
        [records = state.puzzleData] {
            // Ids are unique in memory: append straight to the object's list instead of searching it per id.
            nlohmann::ordered_json json = nlohmann::ordered_json::object();
            auto& members = static_cast<nlohmann::ordered_json::object_t::Container&>(
                json.get_ref<nlohmann::ordered_json::object_t&>());
            members.reserve(records.size());
            for (const auto& [id, record] : records) members.emplace_back(id, record.ToJson());
            // Bytes that are not valid UTF-8, in an id for instance, become replacement
            // characters; the default handler would throw.
            return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        },
        std::move(done));
}

bool PuzzleProgressSaver::SetPuzzleProgress(const std::string& id, int columnCount, int rowCount, int progress,
                                            int puzzleTimeSecs, platform::WriteMode mode, platform::WriteDone done) {
    // The file's records have to be in memory before the change: loading afterwards would replace
    // a record that is not marked as pending.
    EnsureLoaded();
    ProgressState& state = State();
    if (progress != 0) {
        PutRecord(state, id,
                  PuzzleProgressData::Create(id, columnCount, rowCount, progress, puzzleTimeSecs, Now(state)));
        state.pendingRemovals.erase(id);
        // While the file is unread the id is marked, so that ApplyPending lays this record over
        // the file's version.
        if (!state.isLoaded) state.pendingWrites.insert(id);
    } else {
        RemoveRecord(state, id);
        state.pendingWrites.erase(id);
        // Without this mark the record would return from the file at the next successful load.
        if (!state.isLoaded) state.pendingRemovals.insert(id);
        // The name depends on the board size, so only the save of the size passed in is deleted;
        // callers must give the size the board was saved with.
        const std::string savePath = GetPuzzleSaveFileNamePath(id, columnCount, rowCount);
        platform::FileWriteQueue::Flush(); // a save still queued must not bring the file back
        // A failed deletion is logged but does not undo the removal, and the result still comes
        // from Save.
        if (!savePath.empty() && FileIO::Exists(savePath) && !FileIO::Remove(savePath)) {
            Log::Error("PuzzleProgressSaver: could not delete save file " + savePath);
        }
    }
    return Save(mode, std::move(done));
}

bool PuzzleProgressSaver::SetPuzzleProgress(const std::string& id, int piecesPerSide, int progress, int puzzleTimeSecs,
                                            platform::WriteMode mode, platform::WriteDone done) {
    return SetPuzzleProgress(id, piecesPerSide, piecesPerSide, progress, puzzleTimeSecs, mode, std::move(done));
}

// The board size comes from the settings, not from an existing record of the puzzle.
bool PuzzleProgressSaver::SetPuzzleProgress(int progress, int puzzleTimeSecs) {
    const std::string id = CurrentPuzzleId();
    if (id.empty()) {
        Log::Error("PuzzleProgressSaver: no current puzzle, progress not saved");
        return false;
    }
    return SetPuzzleProgress(id, AppSettings::PuzzlePiecesPerSide(), progress, puzzleTimeSecs);
}

std::vector<std::string> PuzzleProgressSaver::GetPuzzleIds(PuzzleFilter filter) {
    EnsureLoaded();
    // Pointers into puzzleData suffice, as nothing alters the vector before the ids are copied
    // out.
    std::vector<const PuzzleProgressData*> selected;
    for (const auto& [id, record] : State().puzzleData) {
        const int p = record.Progress;
        // Completed needs exactly 100. A stored value of 120 would match All alone, a negative one
        // nothing, and an unknown filter selects no record.
        const bool match = filter == PuzzleFilter::Completed    ? p == 100
                           : filter == PuzzleFilter::InProgress ? (p >= 1 && p <= 99)
                           : filter == PuzzleFilter::All        ? p > 0
                                                                : false;
        if (match) selected.push_back(&record);
    }
    std::stable_sort(selected.begin(), selected.end(),
                     [](const auto* a, const auto* b) { return b->LastUpdated < a->LastUpdated; });
    std::vector<std::string> ids;
    ids.reserve(selected.size());
    for (const auto* record : selected) ids.push_back(record->Id);
    return ids;
}

std::optional<PuzzleProgressData> PuzzleProgressSaver::GetPuzzleProgressData(const std::string& id) {
    EnsureLoaded();
    ProgressState& state = State();
    const auto it = FindRecord(state, id);
    if (it == state.puzzleData.end()) return std::nullopt;
    // A copy, so later changes to the records do not affect the caller.
    return it->second;
}

std::optional<PuzzleProgressData> PuzzleProgressSaver::GetPuzzleProgressData() {
    return GetPuzzleProgressData(CurrentPuzzleId());
}

int PuzzleProgressSaver::GetPuzzleProgress(const std::string& id) {
    const auto record = GetPuzzleProgressData(id);
    // No record and untouched both read as 0, in line with SetPuzzleProgress, which removes a
    // record at 0.
    return record ? record->Progress : 0;
}

int PuzzleProgressSaver::GetPuzzleProgress() {
    return GetPuzzleProgress(CurrentPuzzleId());
}

int PuzzleProgressSaver::GetPuzzlePiecesPerSide(const std::string& id) {
    const auto record = GetPuzzleProgressData(id);
    if (!record) {
        Log::Info("Puzzle with ID '" + id + "' not found.");
        return 0;
    }
    // A record that is not square only draws a warning; the column count is the answer.
    if (record->ColumnCount != record->RowCount) {
        Log::Warning("Puzzle with ID '" + id + "' is not square: " + std::to_string(record->ColumnCount) + "x" +
                     std::to_string(record->RowCount));
    }
    return record->ColumnCount;
}

int PuzzleProgressSaver::GetPuzzlePiecesPerSide() {
    return GetPuzzlePiecesPerSide(CurrentPuzzleId());
}

// The row count is ignored and the column count is written twice: id "abc" with 12 columns gives
// "abc_12x12.json".
std::string PuzzleProgressSaver::GetPuzzleSaveFileName(const std::string& id, int columnCount, int /*rowCount*/) {
    const std::string side = std::to_string(columnCount);
    return id + "_" + side + "x" + side + ".json";
}

std::string PuzzleProgressSaver::GetPuzzleSaveFileNamePath(const std::string& id, int columnCount, int rowCount) {
    const std::string folder = platform::Paths::PersistentDataPath();
    // An id is a file stem: one that could name another folder never reaches the file system.
    if (folder.empty() || id.empty() || id.find_first_of("/\\") != std::string::npos ||
        id.find("..") != std::string::npos) {
        // An empty path tells SetPuzzleProgress to skip the deletion. Two dots anywhere in the id
        // are enough for it, so "a..b" is refused too.
        return {};
    }
    return folder + "/" + GetPuzzleSaveFileName(id, columnCount, rowCount);
}

} // namespace pellamo
