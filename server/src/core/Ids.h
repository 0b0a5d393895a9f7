// Random ids, secrets and room codes, and the hashes the server keeps instead of secrets.
#pragma once

#include <string>
#include <string_view>

namespace pellamo::server {

/// `bytes` random bytes from the system's generator as lower-case hex (16 bytes = 128 bits).
std::string RandomHex(size_t bytes);
/// A room code: `length` characters from an alphabet without look-alikes (no 0/O, 1/I).
std::string RandomCode(size_t length);
/// The alphabet room codes are drawn from.
constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
/// SHA-256 of `text` as lower-case hex.
std::string Sha256Hex(std::string_view text);
/// True for exactly `length` lower-case hex digits.
bool IsHex(std::string_view text, size_t length);
/// What logs may show of a room id: its first six digits.
std::string ShortId(std::string_view id);

} // namespace pellamo::server
