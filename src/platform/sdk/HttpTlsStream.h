#pragma once
// HttpTlsStream: an HTTPS connection that the HTTP library has opened and verified, as the stream
// its reply parser reads (the library's own one is not reachable from outside it, and the
// exchange needs to put its byte budget between the two). Waits for the socket within the
// library's per-read and per-write limits; the exchange's watchdog bounds the whole.

#include <httplib.h>

#include <string>

#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
namespace platform {

class HttpTlsStream final : public httplib::Stream {
public:
    /// Reads and writes `ssl` over `sock`; neither is owned. Limits in milliseconds.
    HttpTlsStream(::socket_t sock, SSL* ssl, int readTimeoutMs, int writeTimeoutMs)
            : sock_(sock), ssl_(ssl), readTimeoutMs_(readTimeoutMs), writeTimeoutMs_(writeTimeoutMs) {}

    /// True when decrypted bytes wait, or the socket becomes readable within the read limit.
    bool is_readable() const override;
    /// True when the socket becomes writable within the write limit.
    bool is_writable() const override;
    /// Up to `size` bytes; 0 at the peer's orderly end, -1 on an error or time-out.
    ssize_t read(char* ptr, size_t size) override;
    /// Writes `size` bytes whole, or -1.
    ssize_t write(const char* ptr, size_t size) override;
    /// Not needed by a client: empty.
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    /// Not needed by a client: empty.
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    /// The connection's socket.
    ::socket_t socket() const override { return sock_; }

private:
    bool Wait(short events, int timeoutMs) const;

    ::socket_t sock_;
    SSL* ssl_;
    int readTimeoutMs_;
    int writeTimeoutMs_;
};

} // namespace platform
#endif
