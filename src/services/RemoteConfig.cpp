/*
 * Fetches the remote settings, filters them and answers typed reads from the result. Initialize()
 * waits for analytics, SetUp() starts the fetch, and Activate() stores the checked values before
 * it tells the listeners. The getters share Read(), which falls back to the caller's default when
 * the settings are not ready, the key is missing or the value has the wrong type. All of it works
 * on one per-process RemoteState.
 */
#include "services/RemoteConfig.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/sdk/HttpTransfer.h"
#include "platform/sdk/RemoteSettingsClient.h"
#include "services/Analytics.h"
#include "services/RemoteKeys.h"

namespace pellamo {
namespace {
using platform::Log;

struct RemoteState {
    std::string url;
    double timeoutSeconds = RemoteConfig::kDefaultFetchTimeout;
    bool initializeCalled = false;
    bool initialized = false;
    bool loaded = false;
    std::map<std::string, nlohmann::json> values; ///< the activated, checked values
    platform::Subscription waitForAnalytics;
};

RemoteState& State() {
    // The event is a static member outside RemoteState, so the reset has to clear its listeners
    // separately.
    static platform::ProcessLocal<RemoteState> state([](RemoteState& s) {
        s = RemoteState{};
        RemoteConfig::OnRemoteConfigReady.Clear();
    });
    return *state;
}

// Keeps the values that may stand for their keys; a bad one is logged and left out.
std::map<std::string, nlohmann::json> Checked(std::map<std::string, nlohmann::json> fetched) {
    for (auto it = fetched.begin(); it != fetched.end();) {
        const RemoteKey* key = RemoteKeys::Find(it->first);
        // A key that RemoteKeys does not list has no rule to break, so its value is kept
        // unchecked.
        const std::string problem = key ? RemoteKeys::Problem(*key, it->second) : std::string();
        if (problem.empty()) {
            ++it;
            continue;
        }
        Log::Error("* RS:> Ignoring remote value of " + it->first + " (" + problem + "); its default stays");
        // erase() invalidates the iterator it is given and returns the next one, hence no ++it on
        // this path.
        it = fetched.erase(it);
    }
    return fetched;
}

void Activate(platform::RemoteSettingsFetch fetch) {
    // After a failure loaded stays false, so IsReady() stays false and reads keep answering their
    // defaults.
    if (!fetch.ok) {
        Log::Error("### Failed to fetch Remote Config.");
        Log::Error("RemoteConfig: " + fetch.error);
        return;
    }
    RemoteState& s = State();
    // Values and flag are set before the event is invoked, so a listener that reads a setting
    // inside its callback already gets the remote value.
    s.values = Checked(std::move(fetch.values));
    s.loaded = true;
    Log::Info("RemoteConfig: " + std::to_string(s.values.size()) + " remote value(s) activated");
    RemoteConfig::OnRemoteConfigReady.Invoke();
}

// The value of `key` when the service supplied one; null otherwise (and when not ready).
const nlohmann::json* RemoteValue(const std::string& key) {
    const auto& values = State().values;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

template <typename T> std::string Text(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
    else if constexpr (std::is_same_v<T, std::string>) return v;
    else return std::to_string(v);
}

// The shared read: the remote value converted by `get` when there is one, else `defaultValue`.
template <typename T, typename Get>
T Read(const std::string& key, const T& defaultValue, bool showError, bool defaultInNoKey, Get get) {
    // This line is logged whatever showError says; showError silences only the missing-key message
    // below.
    if (!RemoteConfig::IsReady()) {
        Log::Error("* RS:> NotReady Key: " + key + " == " + Text(defaultValue));
        return defaultValue;
    }
    const nlohmann::json* value = RemoteValue(key);
    if (!value) {
        if (showError) Log::Error("* RS:> NO Key: " + key + (defaultInNoKey ? " == " + Text(defaultValue) : ""));
        return defaultValue;
    }
    try {
        // The converters throw on a wrong type, and the catch below turns that into the default,
        // so a reader never sees the exception.
        T v = get(*value);
        Log::Info("* RS:> " + key + " == " + Text(v));
        return v;
    } catch (const std::exception& e) {
        Log::Error("* RS:> ERROR Key: " + key + " == " + Text(defaultValue) + ", Exception: " + e.what());
        return defaultValue;
    }
}

int AsInt(const nlohmann::json& v) {
    // A JSON number such as 3.0 is stored as floating point and is refused here. For keys listed
    // as Int, Checked() has already enforced the int range, so the cast below does not change
    // their value.
    if (!v.is_number_integer()) throw std::runtime_error("not an integer");
    return static_cast<int>(v.get<int64_t>());
}
} // namespace

void RemoteConfig::SetAddress(const std::string& url, double timeoutSeconds) {
    const auto address = platform::HttpAddress::Parse(url);
    if (url.empty()) Log::Info("RemoteConfig: no remote settings address; the defaults apply");
    else if (address) Log::Info("RemoteConfig: settings from " + address->Redacted());
    else
        Log::Error("RemoteConfig: the remote settings address is refused (" + platform::HttpAddress::Refusal(url) +
                   "); the defaults apply");
    // A refused address is stored as "", the same as no address, so the later fetch fails and the
    // defaults remain.
    State().url = address ? url : "";
    State().timeoutSeconds = timeoutSeconds;
}

void RemoteConfig::Initialize() {
    RemoteState& s = State();
    if (s.initializeCalled) return;
    // Set before analytics is checked, so a second call neither subscribes again nor starts
    // another fetch. It is not cleared after a failed fetch, so there is no retry.
    s.initializeCalled = true;
    if (Analytics::IsReady()) {
        SetUp();
        return;
    }
    s.waitForAnalytics = Analytics::OnAnalyticsReady.Subscribe([] {
        // Ends the subscription before the set-up, so a repeated analytics event cannot start a
        // second fetch.
        State().waitForAnalytics.Reset();
        SetUp();
    });
}

void RemoteConfig::SetUp() {
    RemoteState& s = State();
    // Must be true before the outcome arrives: Activate() sets only loaded, and IsReady() needs
    // both flags when the listeners run.
    s.initialized = true;
    platform::RemoteSettingsClient::Fetch(s.url, s.timeoutSeconds, Activate);
}

bool RemoteConfig::IsReady() {
    return State().initialized && State().loaded;
}
bool RemoteConfig::initialized() {
    return State().initialized;
}
bool RemoteConfig::loaded() {
    return State().loaded;
}

bool RemoteConfig::HasRemoteKey(const std::string& key) {
    if (!IsReady()) {
        Log::Error("* RS:> NotReady Key: " + key);
        return false;
    }
    // Tells only that a value is present; its type is not compared with what a getter would ask
    // for.
    return RemoteValue(key) != nullptr;
}

int RemoteConfig::GetInt(const std::string& key, int defaultValue, bool showError) {
    return Read<int>(key, defaultValue, showError, true, AsInt);
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue, bool showError) {
    return Read<bool>(key, defaultValue, showError, false, [](const nlohmann::json& v) {
        if (!v.is_boolean()) throw std::runtime_error("not a boolean");
        return v.get<bool>();
    });
}

std::string RemoteConfig::GetStr(const std::string& key, const std::string& defaultValue, bool showError) {
    return Read<std::string>(key, defaultValue, showError, false, [](const nlohmann::json& v) {
        if (!v.is_string()) throw std::runtime_error("not a text");
        return v.get<std::string>();
    });
}

bool RemoteConfig::UpdateValue(const std::string& key, int& value, bool showError) {
    // The type is tested up front because GetInt() alone cannot tell a remote value from its
    // fallback; true therefore means a remote integer was stored.
    if (IsReady() && RemoteValue(key) && RemoteValue(key)->is_number_integer()) {
        value = GetInt(key, value, showError);
        return true;
    }
    // The result is dropped on purpose, and value serves only as the default named in the log.
    GetInt(key, value, showError); // the same log lines as a read
    return false;
}

} // namespace pellamo
