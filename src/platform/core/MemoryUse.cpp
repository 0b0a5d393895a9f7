#include "platform/core/MemoryUse.h"

#include <fstream>
#include <sstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__) // GCC's mark of an AddressSanitizer build
#define PELLAMO_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) // clang's
#define PELLAMO_SANITIZER_HEAP 1
#endif
#endif

#if defined(PELLAMO_SANITIZER_HEAP)
#include <cstddef>
// The sanitizer runtime's own count (GCC ships no header for it).
extern "C" std::size_t
__sanitizer_get_current_allocated_bytes(); // NOLINT(bugprone-reserved-identifier): the runtime's name
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {
namespace {

// VmRSS from the kernel's status of this process (Linux); -1 elsewhere.
long long ResidentKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        long long kib = -1;
        fields >> kib;
        return kib;
    }
    return -1;
}

long long HeapKib() {
#if defined(PELLAMO_SANITIZER_HEAP)
    // The sanitizer's allocator stands in for the C library's, which then knows of nothing.
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>((info.uordblks + info.hblkhd) / 1024); // small blocks plus mapped ones
#else
    return -1;
#endif
}

} // namespace

MemoryUse MemoryUse::Now() {
    return {ResidentKib(), HeapKib()};
}

} // namespace platform
