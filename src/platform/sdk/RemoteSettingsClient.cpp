/*
 * Runs one transfer at a time, parses the reply into a map of settings and delivers the outcome on
 * the main thread. A shared Worker holds the thread, its HttpCancel and a generation number. Fetch
 * copies the generation when a transfer starts, and the outcome is delivered only if the number is
 * still the same. CancelAndJoin raises it, so a late outcome is dropped.
 */
#include "platform/sdk/RemoteSettingsClient.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/core/MainThread.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/BoundedJson.h"
#include "platform/sdk/HttpTransfer.h"

namespace platform {
namespace {
struct Worker {
    std::mutex mutex;
    std::thread thread;
    std::atomic<int> generation{0}; ///< a reset drops outcomes of fetches started before it
    HttpCancel cancel;
};

Worker& TheWorker() {
    static ProcessLocal<Worker> worker([](Worker&) { RemoteSettingsClient::CancelAndJoin(); });
    return *worker;
}
} // namespace

void RemoteSettingsClient::Fetch(const std::string& url, double timeoutSeconds, Callback done) {
    if (url.empty()) {
        MainThread::Post([done = std::move(done)] { done({false, "no remote settings address", {}}); });
        return;
    }
    Join(); // one fetch at a time; the game fetches once per run
    Worker& w = TheWorker();
#ifdef __EMSCRIPTEN__
    if (!HttpTransfer::HasWorkerThreads()) {
        // The single-threaded browser build: the page's own fetch, answered on the main thread.
        w.cancel.Reset();
        HttpLimits limits;
        limits.timeoutSeconds = timeoutSeconds;
        limits.maxBodyBytes = kMaxDocumentBytes;
        limits.cancel = &w.cancel;
        HttpTransfer::GetAsync(url, limits, [generation = w.generation.load(), done = std::move(done)](HttpResult r) {
            if (generation != TheWorker().generation) return;
            done(r.ok ? ParseDocument(r.body) : RemoteSettingsFetch{false, r.error, {}});
        });
        return;
    }
#endif
    std::lock_guard lock(w.mutex);
    // The cancel object is shared by successive fetches, so it is reset only after Join has ended
    // the previous thread; an earlier reset could revive a cancelled transfer.
    w.cancel.Reset();
    const int generation = w.generation;
    w.thread = std::thread([url, timeoutSeconds, generation, done = std::move(done)]() mutable {
        HttpLimits limits;
        limits.timeoutSeconds = timeoutSeconds;
        limits.maxBodyBytes = kMaxDocumentBytes;
        limits.cancel = &TheWorker().cancel;
        const HttpResult r = HttpTransfer::Get(url, limits);
        RemoteSettingsFetch outcome = r.ok ? ParseDocument(r.body) : RemoteSettingsFetch{false, r.error, {}};
        MainThread::Post([generation, done = std::move(done), outcome = std::move(outcome)]() mutable {
            // The check runs on the main thread because the outcome may already be posted when
            // CancelAndJoin returns, and joining the thread does not take it back.
            if (generation == TheWorker().generation) done(std::move(outcome));
        });
    });
}

RemoteSettingsFetch RemoteSettingsClient::ParseDocument(const std::string& text) {
    if (text.size() > kMaxDocumentBytes) return {false, "document larger than 64 KB", {}};
    const nlohmann::json doc = BoundedJson::Parse(text);
    if (doc.is_discarded()) return {false, "document is not JSON", {}};
    if (!doc.is_object()) return {false, "document is not a JSON object", {}};
    RemoteSettingsFetch outcome{true, {}, {}};
    for (const auto& [key, value] : doc.items()) outcome.values[key] = value;
    return outcome;
}

void RemoteSettingsClient::CancelAndJoin() {
    // The generation rises before the cancel, so whatever the cut transfer reports already carries
    // an outdated number.
    ++TheWorker().generation;
    TheWorker().cancel.Cancel();
    Join();
}

void RemoteSettingsClient::Join() {
    Worker& w = TheWorker();
    std::thread finished;
    {
        std::lock_guard lock(w.mutex);
        // Moving the thread out leaves w.thread empty, so a second Join finds nothing to wait for,
        // and the wait itself happens with the mutex free.
        finished = std::move(w.thread);
    }
    if (finished.joinable()) finished.join();
}

} // namespace platform
