/*
 * Issues and checks device credentials in PostgreSQL. New devices, whether an account's first or
 * one added by link code, go through NewDevice, which returns the plain secret and stores just its
 * hash; Authenticate hashes what a request presents and compares. NewLinkCode writes a short-lived
 * row that EnterLinkCode deletes in exchange for a new device.
 */
#include "sync/Accounts.h"

#include <httplib.h>

#include "core/Http.h"
#include "core/Ids.h"
#include "core/Pg.h"

namespace pellamo::server {
namespace {

Accounts::Credential NewDevice(PGconn* conn, const std::string& account) {
    Accounts::Credential c{account, RandomHex(16), RandomHex(32)};
    PgExec(conn, "INSERT INTO devices (id, account_id, secret_hash) VALUES ($1, $2, $3)",
           {c.device, account, Sha256Hex(c.secret)});
    return c;
}

// Compares two hashes in time that does not depend on where they first differ.
bool SameHash(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

Accounts::Credential Accounts::Create(PGconn* conn) {
    PgTransaction tx(conn);
    const std::string account = RandomHex(16);
    PgExec(conn, "INSERT INTO accounts (id) VALUES ($1)", {account});
    Credential c = NewDevice(conn, account);
    tx.Commit();
    return c;
}

std::string Accounts::Authenticate(PGconn* conn, const httplib::Request& req) {
    const std::string token = BearerToken(req);
    const auto dot = token.find('.');
    // One error serves every refusal below, so the answer does not tell a malformed token from an
    // unknown device or a wrong secret.
    const ApiError refused(401, "unauthorized", "no valid device credential");
    if (dot == std::string::npos) throw refused;
    const std::string device = token.substr(0, dot);
    const std::string secret = token.substr(dot + 1);
    if (!IsHex(device, 32) || !IsHex(secret, 64)) throw refused;
    const PgResult r = PgExec(conn, "SELECT account_id, secret_hash FROM devices WHERE id = $1", {device});
    if (r.Rows() != 1 || !SameHash(r.Text(0, 1), Sha256Hex(secret))) throw refused;
    return r.Text(0, 0);
}

std::pair<std::string, long long> Accounts::NewLinkCode(PGconn* conn, const std::string& account) {
    PgTransaction tx(conn);
    PgExec(conn, "DELETE FROM link_codes WHERE expires_at < now()");
    // A code that happens to be taken is drawn again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string code = RandomCode(kCodeLength);
        // A taken code yields no row instead of an error, which would abort the transaction and
        // spoil the next attempt. The lifetime of 600000 ms becomes 600 seconds on the database's
        // clock.
        const PgResult r = PgExec(conn,
                                  "INSERT INTO link_codes (code, account_id, expires_at) VALUES ($1, $2, now() + "
                                  "make_interval(secs => $3::double precision / 1000)) ON CONFLICT DO NOTHING "
                                  "RETURNING (extract(epoch FROM expires_at) * 1000)::bigint",
                                  {code, account, std::to_string(kCodeLifetimeMs)});
        if (r.Rows() == 1) {
            tx.Commit();
            return {code, r.Int(0, 0)};
        }
    }
    throw ApiError(503, "unavailable", "no free link code");
}

// DELETE with RETURNING checks and spends the code in one statement, so of two devices entering it
// at once just one gets the row. The deletion and the new device commit together.
std::optional<Accounts::Credential> Accounts::EnterLinkCode(PGconn* conn, const std::string& code) {
    PgTransaction tx(conn);
    const PgResult r =
        PgExec(conn, "DELETE FROM link_codes WHERE code = $1 RETURNING account_id, expires_at > now()", {code});
    if (r.Rows() != 1 || !r.Bool(0, 1)) {
        tx.Commit(); // an expired code goes all the same
        return std::nullopt;
    }
    Credential c = NewDevice(conn, r.Text(0, 0));
    tx.Commit();
    return c;
}

} // namespace pellamo::server
