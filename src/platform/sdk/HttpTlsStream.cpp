/*
 * Turns each read or write into a bounded poll of the socket followed by one OpenSSL call, whose
 * result becomes a byte count, 0 or -1.
 */
#include "platform/sdk/HttpTlsStream.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
namespace platform {

bool HttpTlsStream::Wait(short events, int timeoutMs) const {
    pollfd p{sock_, events, 0};
    int n;
    do n = ::poll(&p, 1, timeoutMs);
    while (n < 0 && errno == EINTR);
    // A time-out (0) and a failed poll (-1) both count as not ready.
    return n > 0;
}

bool HttpTlsStream::is_readable() const {
    // OpenSSL decrypts whole records: after reading 100 bytes of a 1000-byte one, 900 wait in its
    // buffer, where poll cannot see them.
    return SSL_pending(ssl_) > 0 || Wait(POLLIN, readTimeoutMs_);
}

bool HttpTlsStream::is_writable() const {
    return Wait(POLLOUT, writeTimeoutMs_);
}

ssize_t HttpTlsStream::read(char* ptr, size_t size) {
    if (!is_readable()) return -1;
    ERR_clear_error(); // a failure of an earlier connection on this thread must not colour this one
    const int n = SSL_read(ssl_, ptr, static_cast<int>(std::min<size_t>(size, INT_MAX)));
    if (n > 0) return n;
    // Only the peer's TLS close counts as the end; a bare disconnect gives -1, so a cut-off reply
    // does not pass as complete.
    return SSL_get_error(ssl_, n) == SSL_ERROR_ZERO_RETURN ? 0 : -1;
}

ssize_t HttpTlsStream::write(const char* ptr, size_t size) {
    if (!is_writable()) return -1;
    ERR_clear_error();
    const int n = SSL_write(ssl_, ptr, static_cast<int>(std::min<size_t>(size, INT_MAX)));
    return n > 0 ? n : -1;
}

void HttpTlsStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip.clear();
    port = 0;
}

void HttpTlsStream::get_local_ip_and_port(std::string& ip, int& port) const {
    ip.clear();
    port = 0;
}

} // namespace platform
#endif
