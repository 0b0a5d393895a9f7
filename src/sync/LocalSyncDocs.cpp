/*
 * Turns this device's files into JSON documents and writes merged ones back, with the journal
 * passed in as the memory between syncs. Collecting compares the files with the ids and digests
 * journaled before, so a photo, record or save that is gone is reported as a deletion. Applying
 * updates the journal along with the files, so that its own writes are not taken for the player's
 * changes at the next collection. Merging touches neither files nor journal. The photo list has to
 * be applied before the progress records, which are filtered by the deletions it journals.
 */
#include "sync/LocalSyncDocs.h"

#include <chrono>
#include <filesystem>
#include <regex>

#include "catalogue/OwnPhotoLibrary.h"
#include "catalogue/PuzzleBestRecords.h"
#include "catalogue/PuzzleOfTheDay.h"
#include "catalogue/PuzzleProgressData.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "platform/core/Log.h"
#include "platform/io/FileIO.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "sync/Base64.h"
#include "sync/RecordMerge.h"
#include "sync/SaveEnvelope.h"
#include "sync/SaveMerge.h"

namespace pellamo {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Limit for the raw JPEG, checked before sending and again after decoding. Base64 makes four
// characters of three bytes, so 2,097,152 bytes travel as about 2.8 million characters.
constexpr std::size_t kMaxPhotoBytes = 2 * 1024 * 1024;

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string DataPath(const std::string& name) {
    const std::string folder = platform::Paths::PersistentDataPath();
    return folder.empty() ? std::string() : platform::Paths::Combine(folder, name);
}

// A missing, unreadable or malformed file reads as an empty object, so callers can walk or dump
// the result without a check of their own. The false argument makes parse return a discarded value
// instead of throwing.
Json ReadJsonFile(const std::string& name) {
    const std::string path = DataPath(name);
    if (path.empty() || !platform::FileIO::Exists(path)) return Json::object();
    const auto text = platform::FileIO::ReadAll(path);
    Json json = text ? Json::parse(*text, nullptr, false) : Json();
    return json.is_object() ? json : Json::object();
}

// A save file's stem: "<puzzle id>_<n>x<n>" with the same n twice.
std::optional<std::string> SaveStem(const std::string& fileName, std::string* puzzleId = nullptr) {
    // The \2 repeats the first number: "cat_8x8.json" gives the id "cat" and the stem "cat_8x8",
    // while "cat_8x6.json" is no save. Ids may hold underscores themselves. The 5 cut off below is
    // the length of ".json".
    static const std::regex pattern(R"(^([A-Za-z0-9_.-]{1,80})_([0-9]{1,2})x\2\.json$)");
    std::smatch m;
    if (!std::regex_match(fileName, m, pattern)) return std::nullopt;
    if (puzzleId) *puzzleId = m[1];
    return fileName.substr(0, fileName.size() - 5);
}

int64_t ModifiedMs(const fs::path& path) {
    std::error_code ec;
    const auto t = fs::last_write_time(path, ec);
    if (ec) return NowMs();
    // The browser's C++ library has no file_clock::to_sys: the file's age is carried over to the
    // system clock instead (exact to the moment the two clocks are read).
    const auto sys = std::chrono::system_clock::now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                            t - fs::file_time_type::clock::now());
    return std::chrono::duration_cast<std::chrono::milliseconds>(sys.time_since_epoch()).count();
}

// The lock list stands for the cut: SaveDoc takes a changed digest as a new game, so this list
// must stay the same while one game is played.
std::string LocksDigest(const PuzzleSaver& save) {
    return SyncJournal::Digest(save.ToJson()["puzzlePartLocksList"].dump());
}

std::string NewGameId() {
    return OwnPhotoLibrary::NewId();
}

// The save of one file as an envelope; a file read for the first time, or cut with new shapes
// (a new game after a start over), begins a new game.
std::optional<Json> SaveDoc(const fs::path& file, const std::string& key, const std::string& puzzleId,
                            SyncJournal& journal) {
    const auto save = PuzzleSaver::LoadFromJsonFile(file.string());
    if (!save) return std::nullopt;
    SyncJournal::SaveGame& game = journal.saves[key];
    const std::string content = SyncJournal::Digest(save->ToJson().dump());
    const std::string locks = LocksDigest(*save);
    // A new cut retires the old game: its aliases join the dead set, which travels in the
    // envelope, and a fresh id follows. Clearing the content digest makes the next block run,
    // which stores the new lock digest and stamp.
    if (game.gameId.empty() || game.locksDigest != locks) {
        if (!game.gameId.empty()) game.dead.insert(game.aliases.begin(), game.aliases.end());
        game.gameId = NewGameId();
        game.aliases = {game.gameId};
        game.contentDigest.clear();
    }
    // The stamp moves with the content: a file rewritten with equal content keeps the updatedMs it
    // had.
    if (game.contentDigest != content) {
        game.contentDigest = content;
        game.locksDigest = locks;
        game.updatedMs = ModifiedMs(file);
    }
    SaveEnvelope e;
    e.puzzleId = puzzleId;
    e.gameId = game.gameId;
    e.aliases = game.aliases;
    e.updatedMs = game.updatedMs;
    e.save = *save;
    e.dead = game.dead;
    return e.ToJson();
}

void CollectSaves(SyncJournal& journal, std::vector<LocalSyncDocs::Doc>& out) {
    const std::string folder = platform::Paths::PersistentDataPath();
    std::set<std::string> present;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        std::string puzzleId;
        const auto stem = SaveStem(item.path().filename().string(), &puzzleId);
        if (!stem || !item.is_regular_file(ec)) continue;
        const std::string key = "save/" + *stem;
        if (auto doc = SaveDoc(item.path(), key, puzzleId, journal)) {
            present.insert(key);
            out.push_back({key, std::move(*doc)});
        }
    }
    // A save that was here and went (a start over, a deleted photo) ends its game.
    for (auto& [key, game] : journal.saves) {
        if (present.count(key) || game.gameId.empty()) continue;
        game.dead.insert(game.aliases.begin(), game.aliases.end());
        SaveEnvelope e;
        // Five is the length of "save/": in "save/cat_8x8" the last underscore is at 8, so three
        // characters from 5 give "cat". The envelope's save stays unset, as there is no board to
        // send.
        e.puzzleId = key.substr(5, key.rfind('_') - 5);
        e.gameId = game.gameId;
        e.aliases = game.aliases;
        e.updatedMs = game.updatedMs;
        e.dead = game.dead;
        out.push_back({key, e.ToJson()});
    }
}

// Deletions are found by difference: with a and b in the journal and just a in the file, b is
// given a deletion time. An id already stamped keeps its first time, so calling this twice in one
// sync doesn't make the deletion look newer.
Json ProgressDoc(SyncJournal& journal) {
    const Json records = ReadJsonFile(PuzzleProgressSaver::kFileName);
    std::set<std::string> ids;
    for (const auto& [id, record] : records.items()) ids.insert(id);
    for (const std::string& id : journal.progressIds)
        if (!ids.count(id) && !journal.progressDeleted.contains(id)) journal.progressDeleted[id] = NowMs();
    journal.progressIds = ids;
    return Json{{"records", records}, {"deleted", journal.progressDeleted}};
}

// Photos are listed oldest first, so a device adding them in list order adds the newest last. Ids
// journaled before and now gone join photosDeleted, and nothing here takes an id out of that set
// again.
Json PhotosDoc(SyncJournal& journal, std::vector<std::string>& ids) {
    Json photos = Json::array();
    std::set<std::string> now;
    const auto entries = OwnPhotoLibrary::Entries(); // newest first
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        photos.push_back({{"id", it->id}, {"name", it->name}});
        now.insert(it->id);
        ids.push_back(it->id);
    }
    for (const std::string& id : journal.photoIds)
        if (!now.count(id)) journal.photosDeleted.insert(id);
    journal.photoIds = now;
    return Json{{"photos", photos}, {"deleted", journal.photosDeleted}};
}

void ApplySave(const std::string& key, const Json& body, SyncJournal& journal) {
    const auto e = SaveEnvelope::FromJson(body);
    if (!e) return;
    const std::string path = DataPath(key.substr(5) + ".json");
    // The journal takes over the merged game's id, aliases and dead set, so the next SaveDoc goes
    // on with that game instead of starting its own.
    SyncJournal::SaveGame& game = journal.saves[key];
    game.gameId = e->gameId;
    game.aliases = e->aliases;
    game.dead = e->dead;
    game.updatedMs = e->updatedMs;
    if (!e->IsLive()) {
        if (platform::FileIO::Exists(path)) platform::FileIO::Remove(path);
        game.contentDigest.clear();
        // The game ended elsewhere: its record goes too, so the puzzle leaves My Puzzles here.
        const auto record = PuzzleProgressSaver::GetPuzzleProgressData(e->puzzleId);
        // A puzzle has one record but may have saves of several sizes. When the ended game is 4x4
        // and the record is for 8x8, the names differ and the record stays.
        if (record && PuzzleProgressSaver::GetPuzzleSaveFileName(e->puzzleId, record->ColumnCount, record->RowCount) ==
                          key.substr(5) + ".json")
            PuzzleProgressSaver::SetPuzzleProgress(e->puzzleId, record->ColumnCount, 0, 0);
        return;
    }
    if (!platform::FileIO::WriteAll(path, e->save->ToJson().dump(2))) {
        platform::Log::Error("Sync: a merged save could not be written");
        return;
    }
    // Same form as in SaveDoc, which digests the reparsed save and not the file's text, so the
    // indentation doesn't read as a change. Without these two digests the next collection would
    // stamp the save again or, with another cut, begin a new game.
    game.contentDigest = SyncJournal::Digest(e->save->ToJson().dump());
    game.locksDigest = LocksDigest(*e->save);
    // The record counts what the merged board holds.
    const int n = e->save->dimention.x;
    const auto record = PuzzleProgressSaver::GetPuzzleProgressData(e->puzzleId);
    if (record && record->ColumnCount == n)
        PuzzleProgressSaver::SetPuzzleProgress(e->puzzleId, n, SaveMerge::Progress(*e->save), record->PuzzleTimeSecs);
}

void ApplyPhotos(const Json& body, SyncJournal& journal) {
    for (const std::string& id : RecordMerge::DeletedPhotos(body)) {
        journal.photosDeleted.insert(id);
        journal.photoIds.erase(id);
        if (OwnPhotoLibrary::Contains(id)) OwnPhotoLibrary::Delete(id);
    }
    const Json photos = body.value("photos", Json::array());
    for (const Json& p : photos) {
        const std::string id = p.value("id", std::string());
        // An entry whose picture file has not arrived is passed over and stays out of photoIds, so
        // PhotosDoc doesn't later take its absence for a deletion.
        if (id.empty() || OwnPhotoLibrary::Contains(id) || !platform::FileIO::Exists(OwnPhotoLibrary::PicturePath(id)))
            continue;
        if (OwnPhotoLibrary::Add({id, p.value("name", std::string())})) journal.photoIds.insert(id);
    }
}

void ApplyProgress(const Json& body, SyncJournal& journal) {
    Json records = body.value("records", Json::object());
    // Relies on the deletions ApplyPhotos journaled; without this a merged record of a deleted
    // photo would be written back.
    for (const std::string& id : journal.photosDeleted) records.erase(id);
    journal.progressDeleted = body.value("deleted", Json::object());
    // The known ids are rebuilt from the merged records, so a record the merge removed isn't
    // stamped as a fresh deletion by the next ProgressDoc.
    journal.progressIds.clear();
    for (const auto& [id, r] : records.items()) journal.progressIds.insert(id);
    if (platform::FileIO::WriteAll(DataPath(PuzzleProgressSaver::kFileName), records.dump(2)))
        PuzzleProgressSaver::Load();
}

} // namespace

std::optional<Json> LocalSyncDocs::CollectOne(const std::string& key, SyncJournal& journal) {
    if (key == "progress") return ProgressDoc(journal);
    if (key == "best") return ReadJsonFile(PuzzleBestRecords::kFileName);
    if (key == "photos") {
        std::vector<std::string> ids;
        return PhotosDoc(journal, ids);
    }
    // A device with no last day stored gives no streak document, rather than one with zeros to be
    // merged.
    if (key == "streak" && platform::Prefs::HasKey(PuzzleOfTheDay::kLastDayKey))
        return Json{{"streak", platform::Prefs::GetInt(PuzzleOfTheDay::kStreakKey, 0)},
                    {"lastDay", platform::Prefs::GetInt(PuzzleOfTheDay::kLastDayKey, 0)}};
    return std::nullopt;
}

std::vector<LocalSyncDocs::Doc> LocalSyncDocs::Collect(SyncJournal& journal) {
    std::vector<Doc> docs;
    std::vector<std::string> photoIds;
    Json photos = PhotosDoc(journal, photoIds);
    // A picture never changes: it goes up once, the first time it is seen.
    for (const std::string& id : photoIds) {
        const std::string key = "photo/" + id;
        if (journal.docs.count(key)) continue;
        const auto bytes = platform::FileIO::ReadAll(OwnPhotoLibrary::PicturePath(id));
        // A skipped picture gets no journal entry, so the next Collect tries it again.
        if (!bytes || bytes->size() > kMaxPhotoBytes) {
            platform::Log::Warning("Sync: a photo over 2 MB stays on this device");
            continue;
        }
        docs.push_back({key, Json{{"jpeg", Base64::Encode(*bytes)}}});
    }
    docs.push_back({"photos", std::move(photos)});
    CollectSaves(journal, docs);
    for (const char* key : {"progress", "best", "streak"})
        if (auto body = CollectOne(key, journal)) docs.push_back({key, std::move(*body)});
    return docs;
}

Json LocalSyncDocs::Merge(const std::string& key, const Json& local, const Json& remote) {
    if (key == "progress") return RecordMerge::MergeProgress(local, remote);
    if (key == "best") return RecordMerge::MergeBest(local, remote);
    if (key == "streak") return RecordMerge::MergeStreak(local, remote);
    if (key == "photos") return RecordMerge::MergePhotos(local, remote);
    if (key.rfind("save/", 0) == 0) {
        const auto a = SaveEnvelope::FromJson(local);
        const auto b = SaveEnvelope::FromJson(remote);
        // A readable side wins over an unreadable one; with both unreadable the account's body is
        // taken.
        if (!a || !b) return a ? local : remote;
        return SaveEnvelope::Merge(*a, *b).ToJson();
    }
    return remote.is_null() ? local : remote; // a picture is the same on both sides
}

void LocalSyncDocs::Apply(const std::string& key, const Json& body, SyncJournal& journal) {
    if (key.rfind("photo/", 0) == 0) {
        const std::string id = key.substr(6);
        const auto jpeg = body.is_object() && body.contains("jpeg") && body["jpeg"].is_string()
                              ? Base64::Decode(body["jpeg"].get<std::string>())
                              : std::nullopt;
        if (journal.photosDeleted.count(id) || !jpeg || jpeg->size() > kMaxPhotoBytes) return;
        platform::FileIO::WriteAll(OwnPhotoLibrary::PicturePath(id), *jpeg);
        return;
    }
    if (key == "photos") return ApplyPhotos(body, journal);
    if (key.rfind("save/", 0) == 0) return ApplySave(key, body, journal);
    if (key == "progress") return ApplyProgress(body, journal);
    if (key == "best") {
        if (platform::FileIO::WriteAll(DataPath(PuzzleBestRecords::kFileName), body.dump(2)))
            PuzzleBestRecords::Forget();
        return;
    }
    // A body that is no object is ignored, but a field of the wrong type makes value() throw, so
    // the caller has to catch.
    if (key == "streak" && body.is_object()) {
        platform::Prefs::SetInt(PuzzleOfTheDay::kStreakKey, static_cast<int>(body.value("streak", 0)));
        platform::Prefs::SetInt(PuzzleOfTheDay::kLastDayKey, static_cast<int>(body.value("lastDay", 0)));
    }
}

std::string LocalSyncDocs::Digest(const std::string& key, const Json& body) {
    if (key.rfind("save/", 0) != 0 || !body.is_object()) return SyncJournal::Digest(body.dump());
    Json copy = body;
    copy.erase("updatedMs");
    return SyncJournal::Digest(copy.dump());
}

// The ranks follow what Apply depends on: ApplyPhotos needs the picture files, and ApplyProgress
// needs the photo deletions. Keys without a rank of their own, such as "best" and "streak", come
// last.
int LocalSyncDocs::Order(const std::string& key) {
    if (key.rfind("photo/", 0) == 0) return 0;
    if (key == "photos") return 1;
    if (key.rfind("save/", 0) == 0) return 2;
    if (key == "progress") return 3;
    return 4;
}

bool LocalSyncDocs::IsKnownKey(const std::string& key) {
    if (key == "photos" || key == "progress" || key == "best" || key == "streak") return true;
    // The name after the slash becomes part of a file path, so "photo/" alone and a second slash
    // are refused. Save keys have to pass the same pattern as the files on disk: "save/cat_8x8" is
    // known, "save/cat" is not.
    if (key.rfind("photo/", 0) == 0) return key.size() > 6 && key.find('/', 6) == std::string::npos;
    return key.rfind("save/", 0) == 0 && SaveStem(key.substr(5) + ".json").has_value();
}

} // namespace pellamo
