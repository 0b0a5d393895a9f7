/*
 * Holds the table of known remote settings and judges fetched values against it. Find() looks up
 * the entry for a name, and Problem() tests a value's type first and then, for integers, its
 * range. An empty text from Problem() means the value may be used; otherwise the text is the
 * reason to log. Entries live in a constant array, so pointers from Find() stay valid while the
 * program runs.
 */
#include "services/RemoteKeys.h"

#include <array>

namespace pellamo {
namespace {
using R = RemoteKeys;
// Fills the Bool and String defaults with neutral values, as an Int key does not use them. Without
// a minimum, the full negative int range is allowed.
RemoteKey Int(const char* key, int def, int64_t minimum = INT32_MIN) {
    return {key, RemoteKeyType::Int, def, false, "", minimum};
}

// Intervals cannot be negative. Counts and thresholds may be: 0 or less means none (−1 switches off).
const std::array<RemoteKey, 11> kKeys = {
    Int(R::kSecondsBetweenInterstitials, R::kSecondsBetweenInterstitialsDefault, 0),
    Int(R::kPuzzlePartsBetweenInterstitials, R::kPuzzlePartsBetweenInterstitialsDefault, 0),
    Int(R::kPuzzlesBeforeFirstBanner, R::kPuzzlesBeforeFirstBannerDefault),
    Int(R::kFirstInterstitialRunday, R::kFirstInterstitialRundayDefault),
    RemoteKey{R::kParentalGatePurchase, RemoteKeyType::Bool, 0, R::kParentalGatePurchaseDefault, ""},
    Int(R::kRateNowSignFirstRunday, R::kRateNowSignFirstRundayDefault),
    Int(R::kRateNowSignRundaysBetweenNextTry, R::kRateNowSignRundaysBetweenNextTryDefault, 0),
    Int(R::kRateNowSignRepeatCount, R::kRateNowSignRepeatCountDefault),
    Int(R::kDoYouLikeThisGameRundays, R::kDoYouLikeThisGameRundaysDefault),
    Int(R::kAskRate_OnStart, R::kAskRate_OnStartDefault),
    RemoteKey{R::kTestValue, RemoteKeyType::String, 0, false, R::kTestValueDefault},
};

// A value as a log line shows it: its JSON text, cut short.
std::string Shown(const nlohmann::json& value) {
    // The replace handler matters because dump() throws on invalid UTF-8 by default, and a bad
    // value should be reported, not raise an exception.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

const char* TypeName(RemoteKeyType t) {
    return t == RemoteKeyType::Int ? "an integer" : t == RemoteKeyType::Bool ? "true or false" : "a text";
}
} // namespace

std::span<const RemoteKey> RemoteKeys::All() {
    return kKeys;
}

const RemoteKey* RemoteKeys::Find(std::string_view key) {
    for (const RemoteKey& k : kKeys)
        if (key == k.key) return &k;
    return nullptr;
}

std::string RemoteKeys::Problem(const RemoteKey& key, const nlohmann::json& value) {
    const bool typeOk = key.type == RemoteKeyType::Int    ? value.is_number_integer()
                        : key.type == RemoteKeyType::Bool ? value.is_boolean()
                                                          : value.is_string();
    if (!typeOk) return std::string("expected ") + TypeName(key.type) + ", got " + Shown(value);
    if (key.type != RemoteKeyType::Int) return {};
    // The unsigned branch skips the minimum, which is right only while no table entry has a
    // minimum above 0. For example, 3000000000 exceeds 2147483647 and is refused; -1 is refused
    // for SecondsBetweenInterstitials (minimum 0) but passes for RateNowSignRepeatCount.
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= INT32_MAX
                          : value.get<int64_t>() >= key.minimum && value.get<int64_t>() <= INT32_MAX;
    return fits ? std::string() : "out of range: " + Shown(value);
}

} // namespace pellamo
