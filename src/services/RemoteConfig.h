#pragma once
// RemoteConfig: the remote settings, fetched once per run after analytics is ready. Until the
// fetched values are activated every read answers its default (and logs that it is not ready);
// a failed fetch leaves the defaults for the whole run. Only a value the service supplied for a
// key counts, and only when it has the key's type and sensible range (RemoteKeys). Main thread
// only: the fetch runs on a worker thread and its outcome arrives through the main thread.

#include <string>

#include "platform/core/Event.h"

namespace pellamo {

class RemoteConfig {
public:
    /// Invoked once, when the fetched values have been activated.
    static inline platform::Event<> OnRemoteConfigReady;
    /// Seconds a fetch may take before it counts as failed.
    static constexpr double kDefaultFetchTimeout = 5.0;

    /// Sets where the document is fetched from ("" for nowhere: the fetch fails) and how long it
    /// may take. Call before Initialize.
    static void SetAddress(const std::string& url, double timeoutSeconds = kDefaultFetchTimeout);
    /// Starts the set-up once per run: now when analytics is ready, else when it becomes ready.
    static void Initialize();
    /// True once set up and loaded.
    static bool IsReady();
    /// True once the set-up started.
    static bool initialized();
    /// True once the fetched values were activated.
    static bool loaded();

    /// True when ready and the service supplied a usable value for `key`; logs when not ready.
    static bool HasRemoteKey(const std::string& key);
    /// The remote integer of `key` (narrowed to 32 bits), else `defaultValue`.
    static int GetInt(const std::string& key, int defaultValue, bool showError);
    /// The remote boolean of `key`, else `defaultValue`.
    static bool GetBool(const std::string& key, bool defaultValue, bool showError);
    /// The remote text of `key`, else `defaultValue`.
    static std::string GetStr(const std::string& key, const std::string& defaultValue, bool showError);
    /// Stores the remote integer of `key` into `value` and answers true; else leaves it, false.
    static bool UpdateValue(const std::string& key, int& value, bool showError);

private:
    static void SetUp();
};

} // namespace pellamo
