// The account's synced documents in PostgreSQL: one row per (account, key) with a revision that
// every write must name. A write based on an older revision changes nothing and answers the
// stored copy, which the device merges and writes again (compare-and-swap).
#pragma once

#include <libpq-fe.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellamo::server {

class SyncStore {
public:
    /// Longest key: "save/<id>_30x30" and the like.
    static constexpr size_t kMaxKeyLength = 120;
    /// Largest JSON document (a 30 x 30 save is about 200 KiB).
    static constexpr size_t kMaxDocBytes = 1024 * 1024;
    /// Largest photo.
    static constexpr size_t kMaxPhotoBytes = 2 * 1024 * 1024;
    /// Most documents one account may hold.
    static constexpr long long kMaxDocsPerAccount = 4000;

    struct Doc {
        std::string key;
        long long rev = 0;
        std::string body;
    };
    struct WriteResult {
        bool written = false; ///< false: `current` is the stored copy the write was not based on
        long long rev = 0;    ///< the revision now stored
        std::string body;     ///< the stored body when not written
    };

    /// True for 1..kMaxKeyLength characters of [A-Za-z0-9_./-], no "..", no leading "/".
    static bool IsKey(std::string_view key);
    /// True for the keys of photos ("photo/<id>"), whose limit is kMaxPhotoBytes.
    static bool IsBlobKey(std::string_view key);

    /// Stores `body` under `key` when the stored revision is `base` (0: nothing stored yet).
    /// Throws ApiError 409 quota when the account is full.
    static WriteResult Write(PGconn* conn, const std::string& account, const std::string& key, long long base,
                             const std::string& body);
    static std::optional<Doc> Read(PGconn* conn, const std::string& account, const std::string& key);
    /// Every key with its revision, without bodies.
    static std::vector<Doc> List(PGconn* conn, const std::string& account);
};

} // namespace pellamo::server
