// Anonymous accounts: an account is a random id; each device of it holds its own random secret
// (the server keeps only the secret's SHA-256). A one-time link code, shown on one device and
// entered on another, gives the second device a secret of its own in the same account.
#pragma once

#include <libpq-fe.h>

#include <optional>
#include <string>

namespace httplib {
struct Request;
}

namespace pellamo::server {

class Accounts {
public:
    /// How long a link code may be entered.
    static constexpr long long kCodeLifetimeMs = 10 * 60 * 1000;
    /// Characters of a link code (from the room codes' alphabet: 40 random bits).
    static constexpr size_t kCodeLength = 8;

    /// What a device keeps: `device` and `secret` make its credential.
    struct Credential {
        std::string account;
        std::string device;
        std::string secret;
    };

    /// A new account with its first device.
    static Credential Create(PGconn* conn);
    /// The account of the request's "Authorization: Bearer <device>.<secret>"; throws 401.
    static std::string Authenticate(PGconn* conn, const httplib::Request& req);
    /// A new one-time code for `account`, and when it expires (ms since 1970).
    static std::pair<std::string, long long> NewLinkCode(PGconn* conn, const std::string& account);
    /// Uses up `code`: a new device in its account; none when the code is unknown or expired.
    static std::optional<Credential> EnterLinkCode(PGconn* conn, const std::string& code);
};

} // namespace pellamo::server
