#pragma once
// Compat: the few C++20 library pieces that the web build's standard library (libc++ 13, with
// clang 14) does not have yet, filled in so the game's code stays the same on every platform.
// Each piece uses the standard one where it exists; the native build never takes a fallback.

#include <cstring>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
// clang 14 still finds coroutine types in std::experimental; the names are lifted into std so
// the code spells them the C++20 way.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif

// Handing control from one coroutine straight to another compiles to a tail call, which
// WebAssembly has only as an extension that phones' browsers gained late; there the awaiting
// coroutine is resumed by a plain call instead.
#if defined(__wasm__) && !defined(__wasm_tail_call__)
#define PELLAMO_COROUTINE_TAIL_CALLS 0
#else
#define PELLAMO_COROUTINE_TAIL_CALLS 1
#endif

#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#ifndef __cpp_lib_bit_cast
namespace std {
/// The bits of `from` read as a `To` (the standard's bit_cast, for libraries that lack it).
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>) To
    bit_cast(const From& from)
noexcept {
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}
} // namespace std
#endif

namespace platform {

/// False in the browser build without worker threads: there a would-be worker's job runs on the
/// calling thread instead (creating a std::thread would fail).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasWorkerThreads = false;
#else
inline constexpr bool kHasWorkerThreads = true;
#endif

/// Writes the fewest significant digits (at most nine) that read back as exactly `v` into
/// [first, last) with printf's %g, and returns the end of the text (no terminator); `v` must be
/// finite and the buffer at least 32 chars. The fallback of FloatToChars, compiled everywhere
/// so the native tests check it too.
inline char* ShortestFloatText(char* first, char* last, float v) {
    int written = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        written = std::snprintf(first, static_cast<std::size_t>(last - first), "%.*g", digits, static_cast<double>(v));
        if (std::strtof(first, nullptr) == v) break;
    }
    return first + written;
}

/// Writes the shortest decimal text that reads back as exactly `v` into [first, last) and returns
/// the end of the text (no terminator); `v` must be finite and the buffer at least 32 chars.
/// std::to_chars where the library has it for floats (natively), else ShortestFloatText.
inline char* FloatToChars(char* first, char* last, float v) {
#ifdef __cpp_lib_to_chars
    return std::to_chars(first, last, v).ptr;
#else
    return ShortestFloatText(first, last, v);
#endif
}

} // namespace platform
