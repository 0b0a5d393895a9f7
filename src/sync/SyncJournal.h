#pragma once
// SyncJournal: what this device last agreed with the account, kept in "online_sync.json" in the
// persistent data folder: per document the server's revision and a digest of the body both
// sides had, so a change on either side shows as a difference on the next sync, however long
// the device was offline. It also remembers each save's game, and what the player deleted.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace pellamo {

class SyncJournal {
public:
    static constexpr const char* kFileName = "online_sync.json";

    struct Entry {
        int64_t rev = 0;    ///< the server's revision last seen for this key
        std::string digest; ///< digest of the body that revision holds
    };
    /// What a save file belongs to, so the next sync can tell an edit from a new game.
    struct SaveGame {
        std::string gameId;
        std::set<std::string> aliases;
        std::string contentDigest; ///< digest of the board, to keep its stamp while unchanged
        std::string locksDigest;   ///< a new game cuts new shapes
        int64_t updatedMs = 0;
        std::set<std::string> dead;
    };

    std::map<std::string, Entry> docs;
    std::map<std::string, SaveGame> saves;
    /// Ids of progress records, of photos, last synced (one missing now was deleted here).
    std::set<std::string> progressIds;
    std::set<std::string> photoIds;
    /// Deletions made here, by id, in ms since 1970.
    nlohmann::json progressDeleted = nlohmann::json::object();
    std::set<std::string> photosDeleted;
    /// When a sync last went through, ms since 1970 (0: never).
    int64_t lastSyncMs = 0;

    /// Reads the journal of the data folder (an empty one when missing or unreadable).
    static SyncJournal Load();
    /// Writes it atomically; false (logged) on failure.
    bool Save() const;
    /// A short digest of `text`.
    static std::string Digest(const std::string& text);
};

} // namespace pellamo
