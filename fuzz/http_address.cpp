// Fuzzes the address reader every outside service starts from: HttpAddress::Parse (the remote
// settings and collector addresses come from the command line and from prefs.json, and a redirect's
// Location from the server). Any bytes give an answer without a crash, however long or nested;
// an accepted address is one the transfer can connect to, logs without its credentials or query,
// and reads back the same from its own parts.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdk/HttpTransfer.h"
#include "support/FuzzSupport.h"

using fuzzsupport::Require;
using platform::HttpAddress;

namespace {
bool Printable(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

void CheckAccepted(const std::string& text, const HttpAddress& a) {
    Require(text.size() <= HttpAddress::kMaxLength, "an address longer than the limit was accepted");
    Require(a.scheme == "http" || a.scheme == "https", "a scheme other than http or https was accepted");
    Require(!a.host.empty(), "an address without a host was accepted");
    Require(a.port >= 1 && a.port <= 65535, "a port out of range was accepted");
    Require(!a.target.empty() && a.target[0] == '/', "a target that does not start with / was given");
    Require(Printable(a.target) && Printable(a.host), "a space or control character reached the request line");
    const std::string shown = a.Redacted();
    Require(shown.find('?') == std::string::npos, "the log line shows the query");
    Require(shown.rfind(a.Origin(), 0) == 0 && a.Origin().find('@') == std::string::npos,
            "the log line shows credentials");
    // Its own parts read back the same, unless spelling out the port made them too long to read.
    const std::string parts = a.Origin() + a.target;
    if (parts.size() > HttpAddress::kMaxLength) {
        Require(HttpAddress::Refusal(parts).rfind("longer than", 0) == 0, "an accepted address's parts are refused");
        return;
    }
    const auto again = HttpAddress::Parse(parts);
    Require(again.has_value(), "an accepted address's own parts are refused");
    Require(again->SameOrigin(a) && again->target == a.target, "an address reads back differently");
    Require(again->user.empty() && again->password.empty(), "credentials appeared from nowhere");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text = fuzzsupport::Text(data, size);
    const auto address = HttpAddress::Parse(text);
    Require(address.has_value() == HttpAddress::Refusal(text).empty(), "Refusal and Parse disagree");
    if (address) CheckAccepted(text, *address);
    return 0;
}
