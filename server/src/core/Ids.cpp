/*
 * Makes random identifiers and digests as printable text. Random strings start from RandomBytes,
 * which throws when OpenSSL cannot deliver, so no caller goes on with a predictable id. Hex
 * output, random or hashed, goes through ToHex and is lower case, the one form IsHex accepts.
 */
#include "core/Ids.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace pellamo::server {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

std::vector<unsigned char> RandomBytes(size_t n) {
    std::vector<unsigned char> out(n);
    if (n > 0 && RAND_bytes(out.data(), static_cast<int>(n)) != 1) throw std::runtime_error("no random bytes");
    return out;
}

std::string ToHex(const unsigned char* data, size_t n) {
    std::string s;
    s.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // High half first: 0xAF gives "af".
        s.push_back(kHexDigits[data[i] >> 4]);
        s.push_back(kHexDigits[data[i] & 15]);
    }
    return s;
}

} // namespace

std::string RandomHex(size_t bytes) {
    const std::vector<unsigned char> b = RandomBytes(bytes);
    return ToHex(b.data(), b.size());
}

std::string RandomCode(size_t length) {
    // 32 letters: the low five bits of a byte pick one evenly.
    const std::vector<unsigned char> b = RandomBytes(length);
    std::string s;
    // 256 is 8 times 32, so each letter has eight bytes that pick it; byte 37 gives index 5, "F".
    // An alphabet whose size does not divide 256 would favour its first letters.
    for (unsigned char c : b) s.push_back(kCodeAlphabet[c % kCodeAlphabet.size()]);
    return s;
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &len, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("sha256 failed");
    return ToHex(digest, len);
}

bool IsHex(std::string_view text, size_t length) {
    if (text.size() != length) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string ShortId(std::string_view id) {
    // substr stops at the end, so a shorter id comes back whole.
    return std::string(id.substr(0, 6));
}

} // namespace pellamo::server
