#pragma once
// RemoteSettingsClient: fetches the remote settings document (a JSON object of key → value) on a
// worker thread and hands the outcome to the main thread. A document over kMaxDocumentBytes, one
// that is not a JSON object, a failed or slow transfer and a redirect to another host all
// arrive as a failure with a one-line reason.

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

/// The outcome of one fetch.
struct RemoteSettingsFetch {
    bool ok = false;
    std::string error;                            ///< why it failed; empty on success
    std::map<std::string, nlohmann::json> values; ///< the document's members, as sent
};

class RemoteSettingsClient {
public:
    using Callback = std::function<void(RemoteSettingsFetch)>;
    /// Largest document accepted.
    static constexpr std::size_t kMaxDocumentBytes = std::size_t{64} * 1024;

    /// Starts fetching `url` on a worker thread; `done` runs on the main thread (through
    /// MainThread::Post) when it ends. An empty `url` fails at once (still through the main thread).
    static void Fetch(const std::string& url, double timeoutSeconds, Callback done);
    /// Reads a document's text into its members; a failure says why.
    static RemoteSettingsFetch ParseDocument(const std::string& text);
    /// Waits for a fetch still running.
    static void Join();
    /// Cuts a running fetch short (its outcome is dropped) and waits for its thread: quitting and
    /// test resets never wait out a slow server.
    static void CancelAndJoin();
};

} // namespace platform
