// Schema changes, applied once each at start in the order given. A migration is never edited
// once shipped: a change is a new migration with a new name.
#pragma once

#include <libpq-fe.h>

#include <string>
#include <vector>

namespace pellamo::server {

struct Migration {
    std::string name; // unique, e.g. "rooms-001"
    std::string sql;  // may hold several statements
};

/// Applies the migrations not yet recorded, each in its own transaction, under an advisory
/// lock so copies starting together apply each exactly once. Answers how many it applied.
int RunMigrations(PGconn* conn, const std::vector<Migration>& migrations);

} // namespace pellamo::server
