/*
 * Runs one sync at a time as a chain of server requests, and obtains the account credential those
 * requests need. SyncNow loads the journal into a Cycle, Begin asks for the server's revisions and
 * collects the local documents, and Step walks the keys in order. A key that needs the server goes
 * through Write or Fetch, whose replies lead back to Step until Finish stores the journal and
 * answers the caller. The credential, the busy flag and the waiting callers are shared through
 * S(), and a credential must exist before a cycle begins.
 */
#include "sync/OnlineSync.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "catalogue/LocalTimestamp.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/FileIO.h"
#include "platform/io/Paths.h"
#include "services/online/OnlineClient.h"
#include "sync/LocalSyncDocs.h"
#include "sync/SyncJournal.h"

namespace pellamo {
namespace {

using Json = nlohmann::json;

// A stale write is merged and sent again this many times before the sync gives the key up
// until the next one (another device writing the same key just as often).
constexpr int kMaxAttempts = 4;

struct Credential {
    std::string account, device, secret;
    std::string Bearer() const { return device + "." + secret; }
};

// One sync's working set, kept alive by State and by the callbacks waiting for a reply. Its
// journal is a copy loaded at the start and stored by Finish, so a journal saved elsewhere during
// the sync would be overwritten.
struct Cycle {
    SyncJournal journal;
    std::map<std::string, Json> local;
    std::map<std::string, int64_t> remote;
    std::vector<std::string> keys;
    std::size_t next = 0;
    OnlineSync::Done done;
};

struct State {
    std::optional<Credential> credential;
    bool credentialRead = false;
    bool busy = false;
    bool started = false;
    int64_t lastSyncMs = 0;
    std::shared_ptr<Cycle> cycle;
    std::vector<OnlineSync::Done> again; ///< asked while a sync ran: one more runs after it
    platform::Subscription sceneLoaded;
};

State& S() {
    static platform::ProcessLocal<State> state;
    return *state;
}

std::string CredentialPath() {
    const std::string folder = platform::Paths::PersistentDataPath();
    return folder.empty() ? std::string() : platform::Paths::Combine(folder, OnlineSync::kCredentialFile);
}

const std::optional<Credential>& StoredCredential() {
    State& s = S();
    if (s.credentialRead) return s.credential;
    // Set before the file is looked at, so a missing or unreadable credential is remembered too
    // and the file isn't tried again on later calls.
    s.credentialRead = true;
    const std::string path = CredentialPath();
    if (path.empty() || !platform::FileIO::Exists(path)) return s.credential;
    const auto text = platform::FileIO::ReadAll(path);
    const Json json = text ? Json::parse(*text, nullptr, false) : Json();
    if (json.is_object() && json.value("deviceId", Json()).is_string() && json.value("secret", Json()).is_string())
        s.credential = Credential{json.value("accountId", std::string()), json["deviceId"].get<std::string>(),
                                  json["secret"].get<std::string>()};
    else platform::Log::Error("Sync: the device credential is unreadable; link this device again");
    return s.credential;
}

bool StoreCredential(const Json& answer) {
    if (!answer.is_object() || !answer.value("deviceId", Json()).is_string() ||
        !answer.value("secret", Json()).is_string())
        return false;
    Credential c{answer.value("accountId", std::string()), answer["deviceId"].get<std::string>(),
                 answer["secret"].get<std::string>()};
    const Json file = {{"accountId", c.account}, {"deviceId", c.device}, {"secret", c.secret}};
    // The cached credential changes after the file is written, so a failed write returns false
    // with the former one still in use.
    if (!platform::FileIO::WriteAll(CredentialPath(), file.dump(), true)) return false;
    S().credential = c;
    S().credentialRead = true;
    return true;
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void PublishLastSync(int64_t ms) {
    S().lastSyncMs = ms;
    if (ms <= 0) return;
    const auto when = LocalTimestamp::FromSystem(std::chrono::system_clock::time_point(std::chrono::milliseconds(ms)));
    OnlineClient::SetLastSync(when.ToIso());
}

Json ParseReply(const OnlineReply& reply) {
    return Json::parse(reply.body, nullptr, false);
}

void Finish(const std::shared_ptr<Cycle>& c, bool ok) {
    if (ok) {
        c->journal.lastSyncMs = NowMs();
        PublishLastSync(c->journal.lastSyncMs);
    }
    // The journal is saved on failure too: documents already exchanged keep their revision and
    // digest, and the next sync goes on from there. Below, busy is cleared before done runs,
    // because done may itself ask for a sync.
    c->journal.Save();
    if (S().cycle == c) {
        S().cycle.reset();
        S().busy = false;
    }
    platform::Log::Info(ok ? "Sync: done" : "Sync: server out of reach, changes wait for the next sync");
    if (c->done) c->done(ok);
    // If done started a sync, the waiting callers are left for that sync's Finish. Otherwise they
    // share one run: three calls made during a sync cause one more sync and three answers.
    if (S().busy || S().again.empty()) return;
    auto waiting = std::move(S().again);
    S().again.clear();
    OnlineSync::SyncNow([waiting](bool again) {
        for (const auto& done : waiting)
            if (done) done(again);
    });
}

void Step(std::shared_ptr<Cycle> c);

// Unexpected types in a body make nlohmann throw; catching here keeps the exception out of the
// reply callback and lets the remaining keys go on.
void Apply(const std::shared_ptr<Cycle>& c, const std::string& key, const Json& body) {
    try {
        LocalSyncDocs::Apply(key, body, c->journal);
    } catch (const std::exception&) {
        platform::Log::Error("Sync: a document from the server could not be applied: " + key);
    }
}

void Write(std::shared_ptr<Cycle> c, std::string key, Json body, int64_t base, int attempt) {
    const Json request = {{"key", key}, {"base", base}, {"body", body}};
    OnlineClient::Post(
        "/v1/sync/doc", request,
        [c, key, body, attempt](const OnlineReply& reply) {
            // A reply for a cycle that is no longer current must not touch its journal or start
            // further requests.
            if (S().cycle != c) return;
            if (!reply.reached()) return Finish(c, false);
            const Json answer = ParseReply(reply);
            if (reply.ok() && answer.is_object()) {
                // The digest is of the body that was sent, so a change made on the device
                // meanwhile still differs at the next sync.
                c->journal.docs[key] = {answer.value("rev", int64_t{0}), LocalSyncDocs::Digest(key, body)};
                return Step(c);
            }
            // A 409 brings the server's revision and body. The merge is applied here before it is
            // sent again on that revision, so this device keeps it even if the next post fails.
            // Attempts count from 0: the first post and up to four more, five in total.
            if (reply.status == 409 && answer.is_object() && answer.contains("rev") && attempt < kMaxAttempts) {
                const int64_t rev = answer.value("rev", int64_t{0});
                const Json theirs = answer.value("body", Json());
                const Json merged = theirs.is_null() ? body : LocalSyncDocs::Merge(key, body, theirs);
                Apply(c, key, merged);
                return Write(c, key, merged, rev, attempt + 1);
            }
            platform::Log::Error("Sync: the server refused " + key + " (" + std::to_string(reply.status) + ")");
            Step(c);
        },
        StoredCredential()->Bearer());
}

// Step calls this for a key unchanged here, so the server's body replaces the local one without a
// merge. A reply without a body leaves the journal as it was, and the next sync asks again.
void Fetch(std::shared_ptr<Cycle> c, std::string key) {
    OnlineClient::Get(
        "/v1/sync/doc?key=" + key,
        [c, key](const OnlineReply& reply) {
            if (S().cycle != c) return;
            if (!reply.reached()) return Finish(c, false);
            const Json answer = ParseReply(reply);
            if (reply.ok() && answer.is_object() && answer.contains("body")) {
                const Json body = answer["body"];
                Apply(c, key, body);
                c->journal.docs[key] = {answer.value("rev", int64_t{0}), LocalSyncDocs::Digest(key, body)};
            }
            Step(c);
        },
        StoredCredential()->Bearer());
}

// One key: unchanged on both sides is skipped, changed only there is taken, changed here is
// written on the revision last seen (a change on both sides comes back stale and is merged).
void Step(std::shared_ptr<Cycle> c) {
    // Write and Fetch hand over to a callback that calls Step again, so the loop is left at the
    // first key that needs the server and the requests of a cycle follow one another. The index is
    // advanced first, so a key isn't taken twice.
    while (c->next < c->keys.size()) {
        const std::string key = c->keys[c->next++];
        // Applying saves may have changed the records: the small documents are read again.
        if (key.rfind("save/", 0) != 0 && key.rfind("photo/", 0) != 0) {
            if (auto body = LocalSyncDocs::CollectOne(key, c->journal)) c->local[key] = std::move(*body);
        }
        const auto seen = c->journal.docs.find(key);
        const int64_t seenRev = seen == c->journal.docs.end() ? 0 : seen->second.rev;
        const auto remote = c->remote.find(key);
        const int64_t remoteRev = remote == c->remote.end() ? 0 : remote->second;
        const auto local = c->local.find(key);
        const bool localChanged =
            local != c->local.end() &&
            (seen == c->journal.docs.end() || seen->second.digest != LocalSyncDocs::Digest(key, local->second));
        if (localChanged) return Write(c, key, local->second, seenRev, 0);
        // With revision 5 seen and 7 on the server, an unchanged key is fetched, while a changed
        // one was written above on base 5 and comes back stale. Revision 0 stands for a key the
        // server didn't list, where there is nothing to fetch.
        if (remoteRev != seenRev && remoteRev > 0) return Fetch(c, key);
    }
    Finish(c, true);
}

void Begin(std::shared_ptr<Cycle> c) {
    OnlineClient::Get(
        "/v1/sync",
        [c](const OnlineReply& reply) {
            if (S().cycle != c) return;
            const Json answer = ParseReply(reply);
            if (!reply.ok() || !answer.is_object() || !answer.contains("docs") || !answer["docs"].is_array()) {
                if (reply.status == 401) platform::Log::Error("Sync: the server no longer knows this device");
                return Finish(c, false);
            }
            for (const Json& d : answer["docs"])
                if (d.is_object() && d.value("key", Json()).is_string() && LocalSyncDocs::IsKnownKey(d["key"]))
                    c->remote[d["key"].get<std::string>()] = d.value("rev", int64_t{0});
            for (auto& doc : LocalSyncDocs::Collect(c->journal)) c->local[doc.key] = std::move(doc.body);
            std::vector<std::string> keys;
            for (const auto& [k, v] : c->local) keys.push_back(k);
            for (const auto& [k, v] : c->remote)
                if (!c->local.count(k)) keys.push_back(k);
            // Keys of equal rank stay in the order they were gathered. For example best, photos,
            // progress, save/a_4x4 becomes photos, save/a_4x4, progress, best.
            std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
                return LocalSyncDocs::Order(a) < LocalSyncDocs::Order(b);
            });
            c->keys = std::move(keys);
            Step(c);
        },
        StoredCredential()->Bearer());
}

// A sync can rewrite or remove save files, so SyncNow doesn't start one while this scene is
// active; the check isn't repeated during the sync.
bool OnTheBoard() {
    return platform::Engine::Get().sceneManager().ActiveSceneName() == "Scene Play";
}

} // namespace

void OnlineSync::Start() {
    State& s = S();
    // A second call must not subscribe again. With the client disabled, started stays false, so a
    // later call can still take effect.
    if (s.started || !OnlineClient::Enabled()) return;
    s.started = true;
    PublishLastSync(SyncJournal::Load().lastSyncMs);
    s.sceneLoaded = platform::Engine::Get().sceneManager().sceneLoaded.Subscribe([](const std::string& name) {
        if (name != "Scene Play") SyncNow();
    });
}

void OnlineSync::SyncNow(Done done) {
    State& s = S();
    if (s.busy) {
        // An empty done is queued as well, since its entry is what makes Finish run once more.
        s.again.push_back(std::move(done));
        return;
    }
    if (!OnlineClient::Enabled() || !StoredCredential() || OnTheBoard()) {
        if (done) done(false);
        return;
    }
    s.busy = true;
    auto cycle = std::make_shared<Cycle>();
    cycle->journal = SyncJournal::Load();
    cycle->done = std::move(done);
    s.cycle = cycle;
    Begin(cycle);
}

bool OnlineSync::Linked() {
    return StoredCredential().has_value();
}

bool OnlineSync::Busy() {
    return S().busy;
}

int64_t OnlineSync::LastSyncMs() {
    return S().lastSyncMs;
}

void OnlineSync::RequestLinkCode(CodeDone done) {
    if (!OnlineClient::Enabled()) return done(std::nullopt);
    // The credential is read when ask runs, so the same lambda serves a linked device and one
    // whose account was just made.
    auto ask = [done]() {
        OnlineClient::Post(
            "/v1/link/code", Json::object(),
            [done](const OnlineReply& reply) {
                const Json answer = ParseReply(reply);
                if (!reply.ok() || !answer.is_object() || !answer.value("code", Json()).is_string())
                    return done(std::nullopt);
                // The code is handed over whatever the sync's result, so a failed sync delays the
                // code but doesn't withhold it.
                const std::string code = answer["code"].get<std::string>();
                // The account's copy is brought up to date, so the other device finds everything.
                SyncNow([done, code](bool) { done(code); });
            },
            StoredCredential()->Bearer());
    };
    if (StoredCredential()) return ask();
    OnlineClient::Post("/v1/accounts", Json::object(), [done, ask](const OnlineReply& reply) {
        if (!reply.ok() || !StoreCredential(ParseReply(reply))) {
            platform::Log::Error("Sync: no account could be made (" + std::to_string(reply.status) + ")");
            return done(std::nullopt);
        }
        ask();
    });
}

// An empty bearer means that the client is disabled, the server refused or the credential couldn't
// be stored. Unlike linking, this starts no sync.
void OnlineSync::EnsureAccount(std::function<void(std::string bearer)> done) {
    if (!OnlineClient::Enabled()) return done("");
    if (StoredCredential()) return done(StoredCredential()->Bearer());
    OnlineClient::Post("/v1/accounts", Json::object(), [done](const OnlineReply& reply) {
        if (!reply.ok() || !StoreCredential(ParseReply(reply))) return done("");
        done(StoredCredential()->Bearer());
    });
}

void OnlineSync::EnterLinkCode(const std::string& code, Done done) {
    // A running sync holds its own journal copy, and its Finish would store the former account's
    // revisions over the cleared ones.
    if (!OnlineClient::Enabled() || S().busy) return done(false);
    OnlineClient::Post("/v1/link/enter", Json{{"code", code}}, [done](const OnlineReply& reply) {
        if (!reply.ok() || !StoreCredential(ParseReply(reply))) {
            platform::Log::Info("Sync: link code refused (" + std::to_string(reply.status) + ")");
            return done(false);
        }
        // A new account: every document of this device is new to it and merges with its copy.
        SyncJournal journal = SyncJournal::Load();
        // Without the former account's revisions the base is 0, so a document the new account
        // already holds comes back as 409 and is merged. The journal is saved before SyncNow,
        // which loads it anew.
        journal.docs.clear();
        journal.Save();
        // The answer true means that the device is linked; the result of this first sync is not
        // passed on.
        SyncNow([done](bool) { done(true); });
    });
}

} // namespace pellamo
