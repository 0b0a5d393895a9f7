#pragma once
// Base64: photos travel inside the sync's JSON documents in the standard alphabet with padding.

#include <optional>
#include <string>
#include <string_view>

namespace pellamo {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    /// None when `text` is not padded standard base64.
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace pellamo
