// HttpTransfer: the parts every platform shares (addresses, the cancel flag); the exchange itself
// lives in HttpTransferHttplib.cpp (native) or HttpTransferFetch.cpp (the browser).
#include "platform/sdk/HttpTransfer.h"

#include <mutex>
#include <regex>

namespace platform {
namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

void HttpCancel::Reset() {
    std::lock_guard lock(mutex_);
    cancelled_ = false;
}

bool HttpCancel::cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

std::optional<HttpAddress> HttpAddress::Parse(std::string_view url) {
    static const std::regex pattern(
        R"(^([A-Za-z][A-Za-z0-9+.-]*)://(?:([^:@/]*)(?::([^@/]*))?@)?([A-Za-z0-9.-]+)(?::([0-9]{1,5}))?([/?][^\s]*)?$)");
    std::cmatch m;
    if (!std::regex_match(url.data(), url.data() + url.size(), m, pattern)) return std::nullopt;
    HttpAddress a;
    a.scheme = Lower(m[1].str());
    if (a.scheme != "http" && a.scheme != "https") return std::nullopt;
    a.user = m[2].str();
    a.password = m[3].str();
    a.host = Lower(m[4].str());
    a.port = m[5].matched ? std::stoi(m[5].str()) : (a.scheme == "https" ? 443 : 80);
    if (a.port <= 0 || a.port > 65535) return std::nullopt;
    a.target = m[6].matched ? m[6].str() : "/";
    if (a.target[0] == '?') a.target = "/" + a.target;
    return a;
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
