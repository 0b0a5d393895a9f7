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
    explicit PgResult(PGresult* r) : r_(r) {}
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

/// BEGIN on construction, ROLLBACK on destruction unless committed.
class PgTransaction {
public:
    explicit PgTransaction(PGconn* conn, const char* begin = "BEGIN");
    ~PgTransaction();
    PgTransaction(const PgTransaction&) = delete;
    PgTransaction& operator=(const PgTransaction&) = delete;
    void Commit();

private:
    PGconn* conn_;
    bool done_ = false;
};

} // namespace pellamo::server
