#pragma once
// RemoteKeys: every remote setting the game reads, with its type, default and sensible range. A
// fetched value of the wrong type or outside its range is not applied, so its default stays.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pellamo {

/// The type a remote key's value must have.
enum class RemoteKeyType { Int, Bool, String };

/// One remote key.
struct RemoteKey {
    const char* key;
    RemoteKeyType type;
    int intDefault = 0;           ///< Int keys
    bool boolDefault = false;     ///< Bool keys
    const char* textDefault = ""; ///< String keys
    int64_t minimum = INT32_MIN;  ///< Int keys: smallest sensible value
};

class RemoteKeys {
public:
    // Ad schedule (its fields start at these defaults).
    static constexpr const char* kSecondsBetweenInterstitials = "SecondsBetweenInterstitials";
    static constexpr int kSecondsBetweenInterstitialsDefault = 30;
    static constexpr const char* kPuzzlePartsBetweenInterstitials = "PuzzlePartsBetweenInterstitials";
    static constexpr int kPuzzlePartsBetweenInterstitialsDefault = 24;
    static constexpr const char* kPuzzlesBeforeFirstBanner = "PuzzlesBeforeFirstBanner";
    static constexpr int kPuzzlesBeforeFirstBannerDefault = 3;
    static constexpr const char* kFirstInterstitialRunday = "FirstInterstitialRunday";
    static constexpr int kFirstInterstitialRundayDefault = 2;
    // Settings, rating and the start report (defaults passed at each read).
    static constexpr const char* kParentalGatePurchase = "ParentalGatePurchase";
    static constexpr bool kParentalGatePurchaseDefault = true;
    static constexpr const char* kRateNowSignFirstRunday = "RateNowSignFirstRunday";
    static constexpr int kRateNowSignFirstRundayDefault = 3;
    static constexpr const char* kRateNowSignRundaysBetweenNextTry = "RateNowSignRundaysBetweenNextTry";
    static constexpr int kRateNowSignRundaysBetweenNextTryDefault = 10;
    static constexpr const char* kRateNowSignRepeatCount = "RateNowSignRepeatCount";
    static constexpr int kRateNowSignRepeatCountDefault = 3;
    static constexpr const char* kDoYouLikeThisGameRundays = "DoYouLikeThisGameRundays";
    static constexpr int kDoYouLikeThisGameRundaysDefault = 3;
    static constexpr const char* kAskRate_OnStart = "AskRate_OnStart";
    static constexpr int kAskRate_OnStartDefault = 1;
    static constexpr const char* kTestValue = "TestValue";
    static constexpr const char* kTestValueDefault = "error";

    /// Every key, in the order above.
    static std::span<const RemoteKey> All();
    /// The key named `key`, or null for one the game does not read.
    static const RemoteKey* Find(std::string_view key);
    /// Why `value` cannot stand for `key` ("" when it can): the wrong type or out of range.
    static std::string Problem(const RemoteKey& key, const nlohmann::json& value);
};

} // namespace pellamo
