/*
 * Brings a schema up to date by running the scripts whose names schema_migrations does not hold
 * yet. The lock covers the whole loop, so a second process waits and then finds the names
 * recorded. A script and its name commit together; a failing one leaves neither, while those
 * before it stay applied.
 */
#include "core/Migrations.h"

#include "core/Log.h"
#include "core/Pg.h"

namespace pellamo::server {
namespace {

constexpr const char* kLockKey = "727001"; // any fixed number shared by every copy

// Runs a text of several statements (PQexecParams takes one at a time).
void ExecScript(PGconn* conn, const std::string& sql) {
    PGresult* r = PQexec(conn, sql.c_str());
    PgResult result(r);
    if (!r || PQresultStatus(r) != PGRES_COMMAND_OK) {
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        throw PgError(PQerrorMessage(conn), state ? state : "");
    }
}

} // namespace

int RunMigrations(PGconn* conn, const std::vector<Migration>& migrations) {
    // A session lock: COMMIT and ROLLBACK do not release it, so both ways out unlock it by hand.
    PgExec(conn, "SELECT pg_advisory_lock($1::bigint)", {kLockKey});
    int applied = 0;
    try {
        PgExec(conn, "CREATE TABLE IF NOT EXISTS schema_migrations (name text PRIMARY KEY, "
                     "applied_at timestamptz NOT NULL DEFAULT now())");
        for (const Migration& m : migrations) {
            if (PgExec(conn, "SELECT 1 FROM schema_migrations WHERE name = $1", {m.name}).Rows() > 0) continue;
            // On a throw tx rolls back before the catch block runs; PostgreSQL would refuse the
            // unlock inside a failed transaction.
            PgTransaction tx(conn);
            ExecScript(conn, m.sql);
            PgExec(conn, "INSERT INTO schema_migrations (name) VALUES ($1)", {m.name});
            tx.Commit();
            LogInfo("migration applied: " + m.name);
            ++applied;
        }
    } catch (...) {
        PgExec(conn, "SELECT pg_advisory_unlock($1::bigint)", {kLockKey});
        throw;
    }
    PgExec(conn, "SELECT pg_advisory_unlock($1::bigint)", {kLockKey});
    return applied;
}

} // namespace pellamo::server
