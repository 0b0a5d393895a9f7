#include "platform/sdk/HttpBudgetStream.h"

#include <cerrno>

namespace platform {

ssize_t HttpBudgetStream::read(char* ptr, size_t size) {
    // One byte past the budget tells a reply that goes on from one that ends exactly there.
    const std::size_t allowed = size > budget_.left ? budget_.left + 1 : size;
    errno = 0;
    const ssize_t n = inner_.read(ptr, allowed);
    if (n < 0) NoteFailure();
    if (n <= 0) return n;
    if (static_cast<std::size_t>(n) > budget_.left) {
        budget_.overrun = true;
        return -1;
    }
    budget_.left -= static_cast<std::size_t>(n);
    return n;
}

ssize_t HttpBudgetStream::write(const char* ptr, size_t size) {
    errno = 0;
    const ssize_t n = inner_.write(ptr, size);
    if (n < 0) NoteFailure();
    return n;
}

void HttpBudgetStream::NoteFailure() {
    if (errno == ECONNRESET || errno == ECONNABORTED || errno == EPIPE) budget_.reset = true;
}

} // namespace platform
