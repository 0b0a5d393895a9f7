#pragma once
// OnlineSync: this device's puzzles kept in step with its account on the game server. A device
// has an account once it shows a link code or enters one; its credential (device id and secret)
// lives in "online_device.json", readable by the player alone, and goes only in the
// Authorization header to the configured server (https, or http on this machine). A sync lists
// the account's revisions, sends what changed here (each write names the revision it was based
// on), takes what changed there, and on a stale write merges the server's copy and writes again.
// Changes made offline wait in the files themselves: the next sync finds them by the journal.
// Syncs run when a scene other than the board opens, and after linking. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace pellamo {

class OnlineSync {
public:
    static constexpr const char* kCredentialFile = "online_device.json";
    using Done = std::function<void(bool ok)>;
    using CodeDone = std::function<void(std::optional<std::string> code)>;

    /// Starts syncing on scene loads (when a server is configured) and runs a first sync.
    static void Start();
    /// Runs a sync now (when linked and none runs); `done` is told whether it went through.
    static void SyncNow(Done done = {});
    /// True once this device belongs to an account.
    static bool Linked();
    /// True while a sync or a link request runs.
    static bool Busy();
    /// Makes this device's account (when it has none), answers a one-time code that links another
    /// device to it (none when the server cannot be reached), and syncs the account meanwhile.
    static void RequestLinkCode(CodeDone done);
    /// Joins the account of `code` (this device's puzzles are merged into it); false when the
    /// code is unknown or expired, or the server cannot be reached.
    static void EnterLinkCode(const std::string& code, Done done);
    /// Answers this device's credential for the Authorization header, making its account first
    /// when it has none; "" when the server cannot be reached.
    static void EnsureAccount(std::function<void(std::string bearer)> done);
    /// When a sync last went through, ms since 1970 (0: never).
    static int64_t LastSyncMs();
};

} // namespace pellamo
