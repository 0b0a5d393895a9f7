#pragma once
// LocalSyncDocs: the documents this device holds, read from its files, and the merged documents
// written back into them. Keys: "photo/<id>" (a photo's picture), "photos" (the photo list),
// "save/<file stem>" (a SaveEnvelope), "progress", "best" and "streak" (RecordMerge's forms).
// Keys are listed in the order a sync takes them: pictures before the list that names them,
// saves before the progress records that count them. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sync/SyncJournal.h"

namespace pellamo {

class LocalSyncDocs {
public:
    struct Doc {
        std::string key;
        nlohmann::json body;
    };

    /// Every document of this device now; saves and deletions take their games and stamps from
    /// `journal`, which learns the new ones.
    static std::vector<Doc> Collect(SyncJournal& journal);
    /// The body of one of the small documents ("photos", "progress", "best", "streak") as the
    /// files hold it now, read again after the saves before them were applied.
    static std::optional<nlohmann::json> CollectOne(const std::string& key, SyncJournal& journal);
    /// The merge of this device's body and the account's body of `key`.
    static nlohmann::json Merge(const std::string& key, const nlohmann::json& local, const nlohmann::json& remote);
    /// Writes `body` of `key` into this device's files and tells the stores to read them again.
    static void Apply(const std::string& key, const nlohmann::json& body, SyncJournal& journal);
    /// The digest a body is compared by (a save's stamp left out: writing it back moves it).
    static std::string Digest(const std::string& key, const nlohmann::json& body);
    /// Where `key` falls in a sync's order (smaller first).
    static int Order(const std::string& key);
    /// True for keys this game knows.
    static bool IsKnownKey(const std::string& key);
};

} // namespace pellamo
