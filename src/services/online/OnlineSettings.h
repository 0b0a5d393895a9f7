#pragma once
// OnlineSettings: where the game server is. The address comes from --online (a flag wins for one
// run) or the stored setting "OnlineAddress"; empty means offline, and the game is then exactly
// the game without a server. Several copies may be named, separated by commas: when one stops
// answering the client carries on through the next. Plain http:// is refused except on loopback
// (127.0.0.1, ::1, localhost), so no room id or secret ever crosses a network in the clear.

#include <string>
#include <string_view>
#include <vector>

namespace pellamo {

class OnlineSettings {
public:
    /// The stored setting that names the server when no flag does.
    static constexpr const char* kAddressKey = "OnlineAddress";
    /// Most server copies one address may list.
    static constexpr std::size_t kMaxCopies = 8;

    /// Checks `text` (one address or several, comma separated). Answers the base addresses
    /// without a trailing slash, or nothing with `why` saying which address was refused and why.
    static std::vector<std::string> Validate(std::string_view text, std::string& why);
    /// Takes the flag's address, or the stored setting when the flag is empty. A refused address
    /// is logged (without its path or query) and leaves the game offline.
    static void Configure(const std::string& flagAddress);
    /// The usable base addresses, first the preferred one; empty when offline.
    static const std::vector<std::string>& Addresses();
    /// True when a server is configured.
    static bool Enabled() { return !Addresses().empty(); }
    /// Sets the addresses directly (already validated); tests and Configure use it.
    static void SetAddresses(std::vector<std::string> addresses);
};

} // namespace pellamo
