/*
 * Carries the journal between memory and its JSON file; Load and Save must agree on the key names.
 * A missing, unreadable or damaged file gives an empty journal, so callers of Load have no failure
 * to handle. Save does report failure, because what it could not write is not remembered after a
 * restart.
 */
#include "sync/SyncJournal.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/io/FileIO.h"
#include "platform/io/Paths.h"

namespace pellamo {
namespace {

// Empty when there is no data folder: Load then answers an empty journal silently, while Save logs
// and fails.
std::string FilePath() {
    const std::string folder = platform::Paths::PersistentDataPath();
    return folder.empty() ? std::string() : platform::Paths::Combine(folder, SyncJournal::kFileName);
}

std::set<std::string> Strings(const nlohmann::json& json, const char* key) {
    std::set<std::string> out;
    if (const auto it = json.find(key); it != json.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) out.insert(v.get<std::string>());
    return out;
}

} // namespace

// The result is 16 hex digits, a colon and the length in bytes, so a text of five bytes ends in
// ":5". Digests are stored in the journal, so a change to this form makes the stored ones stop
// matching.
std::string SyncJournal::Digest(const std::string& text) {
    // FNV-1a over 64 bits: it tells versions apart, nothing here needs it to resist forgery.
    uint64_t h = 1469598103934665603ULL;
    // Unsigned bytes keep values above 127 from being sign-extended into the hash, and the
    // unsigned product wraps at 64 bits as the algorithm expects.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
    // Sixteen digits and the closing null.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return std::string(out) + ":" + std::to_string(text.size());
}

SyncJournal SyncJournal::Load() {
    SyncJournal j;
    const std::string path = FilePath();
    if (path.empty() || !platform::FileIO::Exists(path)) return j;
    const auto text = platform::FileIO::ReadAll(path);
    // With exceptions off, bad text parses to a discarded value; that and the null of a failed
    // read both fail the object check below.
    const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        platform::Log::Error("Sync: journal unreadable, the next sync compares everything afresh");
        return j;
    }
    // `value` throws when a key holds another type or when an entry is not an object, so one bad
    // entry abandons the whole load.
    try {
        const nlohmann::json docs = json.value("docs", nlohmann::json::object());
        const nlohmann::json saves = json.value("saves", nlohmann::json::object());
        for (const auto& [key, e] : docs.items())
            j.docs[key] = Entry{e.value("rev", int64_t{0}), e.value("digest", std::string())};
        for (const auto& [key, s] : saves.items()) {
            SaveGame g;
            g.gameId = s.value("gameId", std::string());
            g.aliases = Strings(s, "aliases");
            g.contentDigest = s.value("contentDigest", std::string());
            g.locksDigest = s.value("locksDigest", std::string());
            g.updatedMs = s.value("updatedMs", int64_t{0});
            g.dead = Strings(s, "dead");
            j.saves[key] = g;
        }
        j.progressIds = Strings(json, "progressIds");
        j.photoIds = Strings(json, "photoIds");
        // Anything but an object leaves the default, so `progressDeleted` is an object after every
        // load.
        if (json.contains("progressDeleted") && json["progressDeleted"].is_object())
            j.progressDeleted = json["progressDeleted"];
        j.photosDeleted = Strings(json, "photosDeleted");
        j.lastSyncMs = json.value("lastSyncMs", int64_t{0});
    } catch (const nlohmann::json::exception&) {
        platform::Log::Error("Sync: journal damaged, the next sync compares everything afresh");
        // `j` may be half filled by now, so a fresh journal is answered instead.
        return SyncJournal{};
    }
    return j;
}

bool SyncJournal::Save() const {
    nlohmann::json json = nlohmann::json::object();
    // With no documents the "docs" key is not written at all; Load reads its absence as an empty
    // object. The same holds for "saves".
    for (const auto& [key, e] : docs) json["docs"][key] = {{"rev", e.rev}, {"digest", e.digest}};
    for (const auto& [key, s] : saves)
        json["saves"][key] = {
            {"gameId", s.gameId},           {"aliases", s.aliases},     {"contentDigest", s.contentDigest},
            {"locksDigest", s.locksDigest}, {"updatedMs", s.updatedMs}, {"dead", s.dead}};
    json["progressIds"] = progressIds;
    json["photoIds"] = photoIds;
    json["progressDeleted"] = progressDeleted;
    json["photosDeleted"] = photosDeleted;
    json["lastSyncMs"] = lastSyncMs;
    const std::string path = FilePath();
    if (path.empty() || !platform::FileIO::WriteAll(path, json.dump(1))) {
        platform::Log::Error("Sync: journal not written");
        return false;
    }
    return true;
}

} // namespace pellamo
