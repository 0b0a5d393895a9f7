/*
 * Turns one text, from the flag or else the stored setting, into the list of base addresses the
 * online client uses. Configure picks the text, Validate cuts it at the commas and passes each
 * piece through Check, and the result replaces the list held in Store, which Addresses reads. A
 * refused piece empties the whole result, so the game never runs on part of a faulty list.
 */
#include "services/online/OnlineSettings.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/Prefs.h"
#include "platform/sdk/HttpTransfer.h"

namespace pellamo {
namespace {
std::vector<std::string>& Store() {
    static platform::ProcessLocal<std::vector<std::string>> addresses;
    return *addresses;
}

bool IsLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "::1" || host == "[::1]" || host == "localhost";
}

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

// One address: "" when usable, else why not.
std::string Check(const std::string& url, std::string& base) {
    const auto address = platform::HttpAddress::Parse(url);
    if (!address) return "\"" + url.substr(0, 64) + "\" is " + platform::HttpAddress::Refusal(url);
    if (!address->user.empty()) return address->Origin() + " carries credentials; the server takes none in its address";
    if (address->target.find_first_of("?#") != std::string::npos) return address->Origin() + " has a query";
    if (address->scheme == "http" && !IsLoopback(address->host))
        return address->Origin() + " is plain http outside this machine; use https";
    if (address->scheme == "https" && !platform::HttpTransfer::SupportsHttps())
        return address->Origin() + " needs https, which this build cannot verify";
    base = address->Origin();
    // Request paths begin with a slash, so the base must not end in one: a target of "/game/"
    // becomes "/game", and a bare "/" leaves just the origin.
    std::string path = address->target;
    while (!path.empty() && path.back() == '/') path.pop_back();
    base += path;
    return "";
}
} // namespace

std::vector<std::string> OnlineSettings::Validate(std::string_view text, std::string& why) {
    why.clear();
    std::vector<std::string> bases;
    if (text.size() > platform::HttpAddress::kMaxLength * kMaxCopies) {
        why = "the online address is too long";
        return {};
    }
    std::size_t start = 0;
    // The bound includes text.size() so that a trailing comma still ends normally: "a," gives "a",
    // then an empty piece at position 2, which is skipped like the one in "a,,b".
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const std::string one = Trim(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (!one.empty()) {
            std::string base;
            why = Check(one, base);
            if (!why.empty()) return {};
            bases.push_back(base);
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (bases.size() > kMaxCopies) {
        why = "the online address lists more than " + std::to_string(kMaxCopies) + " servers";
        return {};
    }
    return bases;
}

void OnlineSettings::Configure(const std::string& flagAddress) {
    const std::string text = flagAddress.empty() ? platform::Prefs::GetString(kAddressKey) : flagAddress;
    std::string why;
    auto bases = Validate(text, why);
    if (!why.empty()) platform::Log::Error("Online play is off: " + why);
    else if (!bases.empty()) platform::Log::Info("Online play through " + bases.front());
    // Runs after a refusal too: the list is then empty and replaces whatever an earlier call had
    // set.
    SetAddresses(std::move(bases));
}

const std::vector<std::string>& OnlineSettings::Addresses() {
    return Store();
}

void OnlineSettings::SetAddresses(std::vector<std::string> addresses) {
    Store() = std::move(addresses);
}

} // namespace pellamo
