#pragma once
// HttpBudgetStream: the connection as the HTTP library reads a reply from it, with a budget of
// bytes. The library keeps every header line it reads and every line of chunk framing, with no
// limit of its own, so the status line and headers get one budget, the body (framing included)
// another, and a reply that brings more fails at once instead of filling the memory. It also
// notes when the peer reset the connection, so that is not reported as a time-out.

#include <httplib.h>

#include <cstddef>
#include <string>

namespace platform {

/// What a reply may still bring and what went wrong reading it; the exchange sets `left` for
/// each part (headers, then body) and reads the flags afterwards.
struct HttpReplyBudget {
    std::size_t left = 0; ///< bytes the current part may still bring
    bool overrun = false; ///< the reply brought more than `left` allowed
    bool reset = false;   ///< the peer reset (or broke) the connection
};

class HttpBudgetStream final : public httplib::Stream {
public:
    /// Reads and writes through `inner`, counting what is read against `budget`; both outlive it.
    HttpBudgetStream(httplib::Stream& inner, HttpReplyBudget& budget) : inner_(inner), budget_(budget) {}

    /// As the inner stream.
    bool is_readable() const override { return inner_.is_readable(); }
    /// As the inner stream.
    bool is_writable() const override { return inner_.is_writable(); }
    /// Reads at most what the budget allows; -1 (an error) once the reply brings more.
    ssize_t read(char* ptr, size_t size) override;
    /// Writes through, noting a reset.
    ssize_t write(const char* ptr, size_t size) override;
    /// As the inner stream.
    void get_remote_ip_and_port(std::string& ip, int& port) const override { inner_.get_remote_ip_and_port(ip, port); }
    /// As the inner stream.
    void get_local_ip_and_port(std::string& ip, int& port) const override { inner_.get_local_ip_and_port(ip, port); }
    /// As the inner stream.
    ::socket_t socket() const override { return inner_.socket(); }

private:
    void NoteFailure();

    httplib::Stream& inner_;
    HttpReplyBudget& budget_;
};

} // namespace platform
