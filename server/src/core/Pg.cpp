/*
 * Runs SQL through libpq and turns failed statuses into PgError. PgExec sends one statement and
 * waits; PgExecBatch queues several, then reads answers up to the sync mark. PgTransaction sends
 * its BEGIN and COMMIT through PgExec. Values travel as text both ways and are parsed when a
 * getter asks.
 */
#include "core/Pg.h"

#include <cstdlib>

namespace pellamo::server {

PgResult& PgResult::operator=(PgResult&& o) noexcept {
    if (this != &o) {
        if (r_) PQclear(r_);
        r_ = o.r_;
        o.r_ = nullptr;
    }
    return *this;
}

PgResult::~PgResult() {
    if (r_) PQclear(r_);
}

// libpq gives an empty string for NULL, so this reads it as 0; OptInt tells the two apart.
long long PgResult::Int(int row, int col) const {
    return std::strtoll(PQgetvalue(r_, row, col), nullptr, 10);
}

double PgResult::Real(int row, int col) const {
    return std::strtod(PQgetvalue(r_, row, col), nullptr);
}

std::optional<long long> PgResult::OptInt(int row, int col) const {
    if (IsNull(row, col)) return std::nullopt;
    return Int(row, col);
}

PgResult PgExec(PGconn* conn, const std::string& sql, const std::vector<PgParam>& params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    // The pointers borrow from params. An empty optional becomes SQL NULL, while "" stays an empty
    // string.
    for (const PgParam& p : params) values.push_back(p ? p->c_str() : nullptr);
    PGresult* r =
        PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    // Owned before the status check, so the throw below frees it too.
    PgResult result(r);
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        throw PgError(PQerrorMessage(conn), state ? state : "");
    }
    return result;
}

std::vector<PgResult> PgExecBatch(PGconn* conn, const std::vector<PgStatement>& statements) {
    if (PQenterPipelineMode(conn) != 1) throw PgError(PQerrorMessage(conn), "08006");
    bool sent = true;
    for (const PgStatement& st : statements) {
        std::vector<const char*> values;
        for (const PgParam& p : st.params) values.push_back(p ? p->c_str() : nullptr);
        if (PQsendQueryParams(conn, st.sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                              nullptr, 0) != 1) {
            sent = false;
            break;
        }
    }
    if (PQpipelineSync(conn) != 1) sent = false;
    std::vector<PgResult> out(statements.size());
    std::optional<PgError> failed;
    // Each statement's result is followed by a null; the sync's own result ends the batch.
    size_t index = 0;
    // Bounds the loop if the sync result does not come: three statements normally give three
    // nulls, and a fifth ends the reading.
    int nulls = 0;
    while (sent) {
        PGresult* r = PQgetResult(conn);
        if (!r) {
            ++index;
            if (++nulls > static_cast<int>(statements.size()) + 1 || PQstatus(conn) != CONNECTION_OK) break;
            continue;
        }
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            break;
        }
        // Only the first failure is kept; the statements after it come back as aborted and would
        // hide the cause.
        if (!failed && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            failed.emplace(PQerrorMessage(conn), state ? state : (status == PGRES_PIPELINE_ABORTED ? "25P02" : ""));
        }
        if (index < out.size()) out[index] = PgResult(r);
        else PQclear(r);
    }
    if (PQexitPipelineMode(conn) != 1 || !sent) {
        // Something is left half-read: this connection is of no further use.
        PQreset(conn);
        // A statement's own error, if one was read, is kept over this general one.
        if (!failed) failed.emplace("PostgreSQL connection lost in a batch", "08006");
    }
    if (failed) throw *failed;
    return out;
}

PgTransaction::PgTransaction(PGconn* conn, const char* begin) : conn_(conn) {
    PgExec(conn_, begin);
}

PgTransaction::~PgTransaction() {
    if (done_) return;
    // Plain PQexec, because PgExec could throw and a destructor must not.
    PGresult* r = PQexec(conn_, "ROLLBACK");
    if (r) PQclear(r);
}

void PgTransaction::Commit() {
    PgExec(conn_, "COMMIT");
    // Set only after COMMIT succeeded; if it throws, the destructor still sends ROLLBACK.
    done_ = true;
}

} // namespace pellamo::server
