// Thin RAII over libpq: results, parameterised statements, transactions. Every statement takes
// its values as parameters, never spliced into the text.
#pragma once

#include <libpq-fe.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pellamo::server {

/// A failed statement or a lost connection. `sqlState` is PostgreSQL's five-letter code.
struct PgError : std::runtime_error {
    PgError(const std::string& what, std::string state) : std::runtime_error(what), sqlState(std::move(state)) {}
    std::string sqlState;
};

using PgParam = std::optional<std::string>;

class PgResult {
public:
    explicit PgResult(PGresult* r = nullptr) : r_(r) {}
    PgResult(PgResult&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
    PgResult& operator=(PgResult&& o) noexcept;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    ~PgResult();

    int Rows() const { return PQntuples(r_); }
    bool IsNull(int row, int col) const { return PQgetisnull(r_, row, col) != 0; }
    std::string Text(int row, int col) const { return PQgetvalue(r_, row, col); }
    long long Int(int row, int col) const;
    double Real(int row, int col) const;
    bool Bool(int row, int col) const { return Text(row, col) == "t"; }
    std::optional<long long> OptInt(int row, int col) const;

private:
    PGresult* r_;
};

/// Runs `sql` with text parameters; throws PgError unless it succeeded.
PgResult PgExec(PGconn* conn, const std::string& sql, const std::vector<PgParam>& params = {});

struct PgStatement {
    std::string sql;
    std::vector<PgParam> params;
};

/// Sends every statement in one round trip (libpq's pipeline mode) and answers their results in
/// order; throws PgError for the first that failed (those after it did not run).
std::vector<PgResult> PgExecBatch(PGconn* conn, const std::vector<PgStatement>& statements);

/// BEGIN on construction, ROLLBACK on destruction unless committed.
class PgTransaction {
public:
    explicit PgTransaction(PGconn* conn, const char* begin = "BEGIN");
    /// For a transaction whose BEGIN goes in a batch of its own: only the ROLLBACK is owed.
    struct Begun {};
    PgTransaction(PGconn* conn, Begun) : conn_(conn) {}
    /// The COMMIT was sent in a batch that succeeded.
    void MarkCommitted() { done_ = true; }
    ~PgTransaction();
    PgTransaction(const PgTransaction&) = delete;
    PgTransaction& operator=(const PgTransaction&) = delete;
    void Commit();

private:
    PGconn* conn_;
    bool done_ = false;
};

} // namespace pellamo::server
