// HttpTransfer: the parts every platform shares (addresses, the cancel flag); the exchange itself
// lives in HttpTransferHttplib.cpp (native) or HttpTransferFetch.cpp (the browser).
#include "platform/sdk/HttpTransfer.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <utility>

namespace platform {
namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A letter, then letters, digits, "+", "." or "-".
bool ValidScheme(std::string_view s) {
    if (s.empty() || !IsAlpha(s[0])) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return IsAlpha(c) || IsDigit(c) || c == '+' || c == '.' || c == '-'; });
}

// "host" or "host:port": a host of letters, digits, "." and "-", a port of 1 to 5 digits from 1 to
// 65535; the scheme's port when none is given.
bool SplitHostPort(std::string_view s, HttpAddress& a) {
    const std::size_t colon = s.find(':');
    const std::string_view host = s.substr(0, colon);
    if (host.empty() ||
        !std::all_of(host.begin(), host.end(), [](char c) { return IsAlpha(c) || IsDigit(c) || c == '.' || c == '-'; }))
        return false;
    a.host = Lower(host);
    a.port = a.scheme == "https" ? 443 : 80;
    if (colon == std::string_view::npos) return true;
    const std::string_view port = s.substr(colon + 1);
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), IsDigit)) return false;
    a.port = 0;
    for (char c : port) a.port = a.port * 10 + (c - '0');
    return a.port >= 1 && a.port <= 65535;
}

// Empty, or "/" or "?" and then printable characters only (no space, no control character, which
// could end the request line early).
bool ValidTarget(std::string_view s) {
    if (s.empty()) return true;
    if (s[0] != '/' && s[0] != '?') return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; });
}
} // namespace

void HttpCancel::Cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (stop_) stop_(); // ends a blocked read or write of the running exchange now
}

bool HttpCancel::Attach(std::function<void()> stop) {
    std::lock_guard lock(mutex_);
    if (cancelled_) return false;
    stop_ = std::move(stop);
    return true;
}

void HttpCancel::Detach() {
    std::lock_guard lock(mutex_);
    stop_ = nullptr;
}

void HttpCancel::Reset() {
    std::lock_guard lock(mutex_);
    cancelled_ = false;
}

bool HttpCancel::cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

std::optional<HttpAddress> HttpAddress::Parse(std::string_view url) {
    if (url.size() > kMaxLength) return std::nullopt;
    const std::size_t sep = url.find("://");
    if (sep == std::string_view::npos || !ValidScheme(url.substr(0, sep))) return std::nullopt;
    HttpAddress a;
    a.scheme = Lower(url.substr(0, sep));
    if (a.scheme != "http" && a.scheme != "https") return std::nullopt;
    const std::string_view rest = url.substr(sep + 3);
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?"), rest.size());
    std::string_view authority = rest.substr(0, authorityEnd);
    if (const std::size_t at = authority.find('@'); at != std::string_view::npos) {
        const std::string_view userinfo = authority.substr(0, at);
        const std::size_t colon = userinfo.find(':');
        a.user = std::string(userinfo.substr(0, colon));
        if (colon != std::string_view::npos) a.password = std::string(userinfo.substr(colon + 1));
        authority.remove_prefix(at + 1);
    }
    if (!SplitHostPort(authority, a)) return std::nullopt;
    const std::string_view target = rest.substr(authorityEnd);
    if (!ValidTarget(target)) return std::nullopt;
    a.target = target.empty() ? "/" : std::string(target);
    if (a.target[0] == '?') a.target = "/" + a.target;
    return a;
}

std::string HttpAddress::Refusal(std::string_view url) {
    if (url.size() > kMaxLength) return "longer than " + std::to_string(kMaxLength) + " characters";
    return Parse(url) ? "" : "not an http or https address";
}

std::string HttpAddress::Origin() const {
    return scheme + "://" + host + ":" + std::to_string(port);
}

std::string HttpAddress::Redacted() const {
    return Origin() + target.substr(0, target.find('?'));
}

bool HttpAddress::SameOrigin(const HttpAddress& other) const {
    return scheme == other.scheme && host == other.host && port == other.port;
}

} // namespace platform
