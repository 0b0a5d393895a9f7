/*
 * Serves the HTTP side of accounts, device linking and document sync, and supplies the tables
 * behind them. A handler first counts the request against a rate limit, then takes a database
 * connection, and where an account is needed gets it from the bearer credential, not from anything
 * the client names. Accounts and SyncStore do the SQL; the code here checks input and shapes the
 * JSON replies. Writes are optimistic: a stale one is answered with the stored copy so that the
 * device can merge and retry.
 */
#include "sync/SyncRoutes.h"

#include "core/Http.h"
#include "core/Ids.h"
#include "core/ServerContext.h"
#include "sync/Accounts.h"
#include "sync/SyncStore.h"

namespace pellamo::server {
namespace {

using nlohmann::json;

// Window lengths for Limit, in milliseconds.
constexpr int kSecond = 1000;
constexpr int kMinute = 60 * 1000;

// Limits count by device (its id is the credential's first half), or by address before it has one.
std::string DeviceOrAddress(const httplib::Request& req, const ServerContext& ctx) {
    // The prefixes "d:" and "a:" keep device counters and address counters apart. The address goes
    // into the key as a hash, not in plain form.
    const std::string token = BearerToken(req);
    const auto dot = token.find('.');
    if (dot != std::string::npos && IsHex(token.substr(0, dot), 32)) return "d:" + token.substr(0, dot);
    return "a:" + Sha256Hex(ClientAddress(req, ctx));
}

json CredentialJson(const Accounts::Credential& c) {
    return {{"accountId", c.account}, {"deviceId", c.device}, {"secret", c.secret}};
}

// A missing parameter becomes the empty string, which IsKey refuses, so absent and malformed keys
// get the same error.
std::string KeyParam(const httplib::Request& req) {
    const std::string key = req.has_param("key") ? req.get_param_value("key") : "";
    if (!SyncStore::IsKey(key)) throw BadRequest("key is not a document key");
    return key;
}

// The handlers keep a reference to ctx, so it must outlive the server they are registered on.
// Limit comes before Acquire in each of them, so a request over its limit does not take a database
// connection.
void RegisterAccountRoutes(httplib::Server& http, ServerContext& ctx) {
    http.Post("/v1/accounts", Route("accounts.create", [&ctx](const httplib::Request& req, httplib::Response& res) {
                  Limit(ctx, "accounts", DeviceOrAddress(req, ctx), 10, kMinute);
                  auto db = ctx.db.Acquire();
                  ReplyJson(res, 201, CredentialJson(Accounts::Create(db.get())));
              }));
    http.Post("/v1/link/code", Route("link.code", [&ctx](const httplib::Request& req, httplib::Response& res) {
                  Limit(ctx, "link-code", DeviceOrAddress(req, ctx), 10, kMinute);
                  auto db = ctx.db.Acquire();
                  const std::string account = Accounts::Authenticate(db.get(), req);
                  const auto [code, expires] = Accounts::NewLinkCode(db.get(), account);
                  ReplyJson(res, 200, {{"code", code}, {"expiresAtMs", expires}});
              }));
    http.Post("/v1/link/enter", Route("link.enter", [&ctx](const httplib::Request& req, httplib::Response& res) {
                  // Few tries a minute per address keep 40-bit codes out of a guesser's reach.
                  Limit(ctx, "link-enter", "a:" + Sha256Hex(ClientAddress(req, ctx)), 10, kMinute);
                  const json body = ParseBody(req, 1024);
                  // The range of 4 to 16 characters leaves room for separators around the 8 of a
                  // code. Dashes and spaces are dropped and letters raised before the lookup,
                  // which matches exactly: "abcd-ef 23" is looked up as "ABCDEF23".
                  std::string code = StringField(body, "code", 4, 16, [](char c) {
                      return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ' ';
                  });
                  std::string clean;
                  for (char c : code)
                      if (c != '-' && c != ' ') clean += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                  auto db = ctx.db.Acquire();
                  const auto credential = Accounts::EnterLinkCode(db.get(), clean);
                  if (!credential) throw ApiError(404, "not_found", "no such link code, or it expired");
                  ReplyJson(res, 200, CredentialJson(*credential));
              }));
}

// A document's body is JSON; a photo's is {"jpeg": base64}, at most kMaxPhotoBytes once decoded.
void CheckDocBody(const std::string& key, const json& body) {
    // Measures the same compact serialisation that the write handler stores, not the bytes as they
    // arrived, so a client's extra whitespace does not count.
    const size_t bytes = body.dump().size();
    if (!SyncStore::IsBlobKey(key)) {
        if (bytes > SyncStore::kMaxDocBytes) throw ApiError(413, "too_large", "the document is too large");
        return;
    }
    // The end iterator stands for "no such field", so a body that is no object and an object
    // without "jpeg" are refused by the same test.
    const auto jpeg = body.is_object() ? body.find("jpeg") : body.end();
    if (jpeg == body.end() || !jpeg->is_string()) throw BadRequest("a photo is {\"jpeg\": base64}");
    // Works out the size from the text without decoding it: four base64 characters carry three
    // bytes, so 1000000 characters count as 750000 bytes.
    if (jpeg->get_ref<const std::string&>().size() / 4 * 3 > SyncStore::kMaxPhotoBytes)
        throw ApiError(413, "too_large", "the photo is over 2 MB");
}

void RegisterDocRoutes(httplib::Server& http, ServerContext& ctx) {
    http.Get("/v1/sync", Route("sync.list", [&ctx](const httplib::Request& req, httplib::Response& res) {
                 Limit(ctx, "sync", DeviceOrAddress(req, ctx), 30, kSecond);
                 auto db = ctx.db.Acquire();
                 const std::string account = Accounts::Authenticate(db.get(), req);
                 // Starts as an explicit array so that an account without documents answers [] and
                 // not null.
                 json docs = json::array();
                 for (const auto& d : SyncStore::List(db.get(), account))
                     docs.push_back({{"key", d.key}, {"rev", d.rev}});
                 ReplyJson(res, 200, {{"docs", docs}});
             }));
    http.Get(
        "/v1/sync/doc", Route("sync.read", [&ctx](const httplib::Request& req, httplib::Response& res) {
            Limit(ctx, "sync", DeviceOrAddress(req, ctx), 30, kSecond);
            const std::string key = KeyParam(req);
            auto db = ctx.db.Acquire();
            const std::string account = Accounts::Authenticate(db.get(), req);
            const auto doc = SyncStore::Read(db.get(), account, key);
            if (!doc) throw ApiError(404, "not_found", "no such document");
            // The stored text is parsed again so that "body" goes out as nested JSON, not as a
            // quoted string.
            ReplyJson(res, 200, {{"key", key}, {"rev", doc->rev}, {"body", json::parse(doc->body, nullptr, false)}});
        }));
    // A write names the revision it was based on; a stale one answers 409 "stale" with the
    // stored copy and its revision, which the device merges and writes again.
    http.Post("/v1/sync/doc", Route("sync.write", [&ctx](const httplib::Request& req, httplib::Response& res) {
                  Limit(ctx, "sync", DeviceOrAddress(req, ctx), 30, kSecond);
                  // The cap is the base64 length of the largest photo plus 4096 bytes for the key,
                  // the base and the JSON around it: 2097152 / 3 * 4 + 4096 = 2800296. Raising
                  // kMaxPhotoBytes raises it too.
                  const json body = ParseBody(req, SyncStore::kMaxPhotoBytes / 3 * 4 + 4096);
                  const std::string key = StringField(body, "key", 1, SyncStore::kMaxKeyLength,
                                                      [](char c) { return IsIdChar(c) || c == '.' || c == '/'; });
                  // The character filter above cannot see order, so IsKey still has to refuse a
                  // leading "/" and "..".
                  if (!SyncStore::IsKey(key)) throw BadRequest("key is not a document key");
                  // Up to 2^53 a whole number stays exact even for JSON readers that hold numbers
                  // as doubles.
                  const long long base = IntField(body, "base", 0, (1LL << 53));
                  // Must come before body["body"]: on a const json, operator[] with a missing key
                  // is undefined behaviour.
                  if (!body.contains("body")) throw BadRequest("body is missing");
                  CheckDocBody(key, body["body"]);
                  auto db = ctx.db.Acquire();
                  const std::string account = Accounts::Authenticate(db.get(), req);
                  // What is stored is the parsed JSON written out again, so spacing and key order
                  // may differ from what the device sent.
                  const auto result = SyncStore::Write(db.get(), account, key, base, body["body"].dump());
                  if (result.written) {
                      ReplyJson(res, 200, {{"key", key}, {"rev", result.rev}});
                      return;
                  }
                  // Revision 0 means nothing is stored under the key, for instance when a device
                  // names base 3 for a document that does not exist. It then gets a null body and
                  // can write again with base 0.
                  ReplyJson(res, 409,
                            {{"error", {{"code", "stale"}, {"message", "the write was based on an older revision"}}},
                             {"key", key},
                             {"rev", result.rev},
                             {"body", result.rev == 0 ? json(nullptr) : json::parse(result.body, nullptr, false)}});
              }));
}

} // namespace

// The accounts table comes first because the other three reference it, and deleting an account
// takes its devices, codes and documents along. The primary keys on link_codes and sync_docs are
// what the ON CONFLICT clauses of NewLinkCode and SyncStore::Write rely on.
std::vector<Migration> SyncMigrations() {
    return {{"sync-001", R"sql(
CREATE TABLE accounts (
  id text PRIMARY KEY,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE TABLE devices (
  id text PRIMARY KEY,
  account_id text NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  secret_hash text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE TABLE link_codes (
  code text PRIMARY KEY,
  account_id text NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  expires_at timestamptz NOT NULL
);
CREATE TABLE sync_docs (
  account_id text NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  key text NOT NULL,
  rev bigint NOT NULL,
  body bytea NOT NULL,
  updated_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (account_id, key)
);
)sql"}};
}

void RegisterSyncRoutes(httplib::Server& http, ServerContext& ctx) {
    RegisterAccountRoutes(http, ctx);
    RegisterDocRoutes(http, ctx);
}

} // namespace pellamo::server
