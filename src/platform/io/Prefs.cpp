/*
 * Holds the settings as one JSON object in memory and reads the file on the first access made
 * through State(). Getters look values up with Find and check their type; setters go through
 * Store, which marks the object dirty only on a real change. Save writes the whole object when it
 * is dirty and does nothing otherwise. The data folder must be set before the first access,
 * because loading happens once per state. Nothing here locks.
 */
#include "platform/io/Prefs.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/BoundedJson.h"
#include "platform/io/FileIO.h"
#include "platform/io/Paths.h"

namespace platform {
namespace {

struct PrefsState {
    bool loaded = false;
    // True while memory holds something the file may not; cleared only by a successful Save.
    bool dirty = false;
    nlohmann::json values = nlohmann::json::object();
};

PrefsState& RawState() {
    static ProcessLocal<PrefsState> state;
    return *state;
}

std::string FilePath() {
    const std::string dir = Paths::PersistentDataPath();
    return dir.empty() ? std::string() : Paths::Combine(dir, Prefs::kFileName);
}

// A file we cannot use is moved aside and rewritten by the next Save, so the player's other
// files are untouched and the store starts again from defaults.
void Load(PrefsState& state) {
    // Set before anything can return early, so a missing folder or file also counts as loaded and
    // is not tried again on each access.
    state.loaded = true;
    const std::string path = FilePath();
    if (path.empty()) {
        Log::Warning("Prefs: no data folder; preferences are not kept");
        return;
    }
    const auto text = FileIO::ReadAll(path);
    // With no text the store stays empty and not dirty, so Save writes nothing until a value
    // changes.
    if (!text) return;
    auto parsed = BoundedJson::Parse(*text);
    if (parsed.is_object()) {
        state.values = std::move(parsed);
        return;
    }
    Log::Error("Prefs: bad preferences file, using defaults: " + path);
    FileIO::KeepBadCopy(path);
    // Makes the next Save write a fresh file even if no setting is changed.
    state.dirty = true;
}

PrefsState& State() {
    PrefsState& state = RawState();
    if (!state.loaded) Load(state);
    return state;
}

// The pointer leads into the live store, so it must be used before the key is changed or erased;
// the getters copy the value out at once.
const nlohmann::json* Find(const std::string& key) {
    const auto& values = State().values;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

void Store(const std::string& key, nlohmann::json value) {
    auto& state = State();
    // For a new key this inserts a null, whose type matches none of the stored kinds, so the
    // comparison below cannot mistake it for an unchanged value.
    auto& slot = state.values[key];
    // Same kind and value: nothing to write (a slider may set the same value every frame).
    // Kinds, not types: a whole number read back from the file may be unsigned.
    const bool sameKind = (slot.is_number_integer() && value.is_number_integer()) || slot.type() == value.type();
    // An unsigned 5 from the file equals a newly set 5 and is left alone. An integer 5 replaced by
    // the float 5.0 is stored, although the two compare equal, because GetInt and GetFloat depend
    // on the kind.
    if (sameKind && slot == value) return;
    slot = std::move(value);
    state.dirty = true;
}

} // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) {
    const auto* v = Find(key);
    if (v == nullptr || !v->is_number_integer()) return defaultValue;
    // The parser keeps non-negative whole numbers as unsigned, so they are compared as unsigned
    // before narrowing: 3000000000 is above 2147483647 and gives the default instead of wrapping
    // to a negative number.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : defaultValue;
    }
    const auto i = v->get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(i);
}

void Prefs::SetInt(const std::string& key, int value) {
    Store(key, nlohmann::json(static_cast<std::int64_t>(value)));
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    const auto* v = Find(key);
    if (v == nullptr || !v->is_number_float()) return defaultValue;
    const double d = v->get<double>();
    // Checked before the cast, since a double such as 1e300 has no float to convert to.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return defaultValue;
    return static_cast<float>(d);
}

void Prefs::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Prefs: refused a non-finite float for " + key);
        return;
    }
    // Widening a float to double is exact, so GetFloat returns the same float that was set.
    Store(key, nlohmann::json(static_cast<double>(value)));
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    const auto* v = Find(key);
    if (v == nullptr || !v->is_string()) return defaultValue;
    return v->get<std::string>();
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Store(key, nlohmann::json(value));
}

bool Prefs::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

void Prefs::DeleteKey(const std::string& key) {
    auto& state = State();
    if (state.values.erase(key) > 0) state.dirty = true;
}

void Prefs::DeleteAll() {
    auto& state = State();
    // An already empty store is left as it is, so this alone causes no write.
    if (state.values.empty()) return;
    state.values = nlohmann::json::object();
    state.dirty = true;
}

bool Prefs::Save() {
    auto& state = State();
    if (!state.dirty) return true;
    const std::string path = FilePath();
    if (path.empty()) {
        Log::Error("Prefs: save failed: no data folder");
        return false;
    }
    // Replace, not throw, on text that is not UTF-8: one odd string must not lose every setting.
    const std::string text = state.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    // On failure dirty stays set, which is what makes the next Save try again.
    if (!FileIO::WriteAll(path, text + "\n")) return false;
    state.dirty = false;
    return true;
}

} // namespace platform
