/*
 * Keeps each account's documents as rows with a revision number and lets a write through only if
 * it names the stored one. Write locks the account's row, tries an insert or a conditional update,
 * and on a mismatch reads back the copy that stood in the way. Bodies pass through Hex on the way
 * in and Unhex on the way out; List leaves them out.
 */
#include "sync/SyncStore.h"

#include "core/Http.h"
#include "core/Pg.h"

namespace pellamo::server {
namespace {

// Bodies travel as bytea in hex, so photos and JSON take one path.
std::string Hex(const std::string& bytes) {
    // PostgreSQL's hex form of bytea is "\x" and two digits a byte, so "Hi" becomes \x4869.
    static const char* digits = "0123456789abcdef";
    std::string out = "\\x";
    out.reserve(2 + bytes.size() * 2);
    // Unsigned, because a byte above 127 in a signed char would give a negative index into digits.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string Unhex(const std::string& text) {
    std::string out;
    if (text.rfind("\\x", 0) != 0) return out;
    out.reserve((text.size() - 2) / 2);
    // Handles lower-case digits only, which is how PostgreSQL prints bytea: "4a" gives 4 * 16 + 10
    // = 74.
    const auto value = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    for (size_t i = 2; i + 1 < text.size(); i += 2) out += static_cast<char>(value(text[i]) * 16 + value(text[i + 1]));
    return out;
}

} // namespace

bool SyncStore::IsKey(std::string_view key) {
    // The empty test must stay ahead of front(), which is undefined on an empty view.
    if (key.empty() || key.size() > kMaxKeyLength || key.front() == '/' || key.find("..") != std::string_view::npos)
        return false;
    for (char c : key)
        if (!IsIdChar(c) && c != '.' && c != '/') return false;
    return true;
}

bool SyncStore::IsBlobKey(std::string_view key) {
    // Matches at position 0 only, so "my/photo/1" counts as an ordinary document.
    return key.rfind("photo/", 0) == 0;
}

SyncStore::WriteResult SyncStore::Write(PGconn* conn, const std::string& account, const std::string& key,
                                        long long base, const std::string& body) {
    PgTransaction tx(conn);
    // The account's row serialises its writes, so the quota holds across copies.
    PgExec(conn, "SELECT 1 FROM accounts WHERE id = $1 FOR UPDATE", {account});
    WriteResult result;
    if (base == 0) {
        const PgResult count = PgExec(conn, "SELECT count(*) FROM sync_docs WHERE account_id = $1", {account});
        // Only this branch adds a row, so only it checks the quota: with 3999 documents one more
        // fits, with 4000 none.
        if (count.Int(0, 0) >= kMaxDocsPerAccount) throw ApiError(409, "quota", "the account holds too many documents");
        const PgResult r = PgExec(conn,
                                  "INSERT INTO sync_docs (account_id, key, rev, body) VALUES ($1, $2, 1, $3::bytea) "
                                  "ON CONFLICT DO NOTHING RETURNING rev",
                                  {account, key, Hex(body)});
        result.written = r.Rows() == 1;
    } else {
        // Comparing and raising the revision in one statement is the swap itself: with 5 stored,
        // base 5 makes it 6, while base 4 matches no row and changes nothing.
        const PgResult r = PgExec(conn,
                                  "UPDATE sync_docs SET rev = rev + 1, body = $4::bytea, updated_at = now() "
                                  "WHERE account_id = $1 AND key = $2 AND rev = $3 RETURNING rev",
                                  {account, key, std::to_string(base), Hex(body)});
        result.written = r.Rows() == 1;
        if (result.written) result.rev = r.Int(0, 0);
    }
    if (result.written) {
        // The insert branch leaves rev at 0, and a new row starts at revision 1.
        if (result.rev == 0) result.rev = 1;
        tx.Commit();
        return result;
    }
    // Still under the account's lock, so no other Write can slip in between the refusal and this
    // read. Without a row, rev stays 0 and the body empty.
    const PgResult now =
        PgExec(conn, "SELECT rev, body FROM sync_docs WHERE account_id = $1 AND key = $2", {account, key});
    if (now.Rows() == 1) {
        result.rev = now.Int(0, 0);
        result.body = Unhex(now.Text(0, 1));
    }
    tx.Commit();
    return result;
}

std::optional<SyncStore::Doc> SyncStore::Read(PGconn* conn, const std::string& account, const std::string& key) {
    const PgResult r =
        PgExec(conn, "SELECT rev, body FROM sync_docs WHERE account_id = $1 AND key = $2", {account, key});
    if (r.Rows() != 1) return std::nullopt;
    return Doc{key, r.Int(0, 0), Unhex(r.Text(0, 1))};
}

std::vector<SyncStore::Doc> SyncStore::List(PGconn* conn, const std::string& account) {
    const PgResult r = PgExec(conn, "SELECT key, rev FROM sync_docs WHERE account_id = $1 ORDER BY key", {account});
    std::vector<Doc> docs;
    for (int i = 0; i < r.Rows(); ++i) docs.push_back(Doc{r.Text(i, 0), r.Int(i, 1), {}});
    return docs;
}

} // namespace pellamo::server
