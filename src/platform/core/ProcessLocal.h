#pragma once
// ProcessLocal<T>: one piece of process-wide state (a shared instance, a cache, a counter) that
// returns to its starting value on ResetProcessState(). Keep it as a function-local static:
//
//     Cache& TheCache() {
//         static platform::ProcessLocal<Cache> cache;
//         return *cache;
//     }
//
// The first call constructs it, and construction registers its reset, exactly once (a static's
// construction is thread-safe). A store whose reset must do more than assign its starting value
// (join a worker, take a lock, flush a file) passes its own reset.

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/ProcessState.h"

namespace platform {

template <typename T> class ProcessLocal {
public:
    using Reset = std::function<void(T&)>;

    /// Starts value-initialised and returns to that on each reset.
    ProcessLocal() : value_() {
        Register([](T& value) { value = T{}; });
    }

    /// Starts at `initial` and returns to a copy of it on each reset. Takes exactly a T, so a
    /// reset function is never taken for a starting value (a lambda converts to bool).
    template <typename U>
    requires std::same_as<std::remove_cvref_t<U>, T> && std::copy_constructible<T>
    explicit ProcessLocal(U&& initial) : value_(initial) {
        Register([initial = T(std::forward<U>(initial))](T& value) { value = initial; });
    }

    /// Starts as T(args...); each reset calls `reset` on the live value.
    template <typename... Args>
    explicit ProcessLocal(Reset reset, Args&&... args) : value_(std::forward<Args>(args)...) {
        Register(std::move(reset));
    }

    ProcessLocal(const ProcessLocal&) = delete;
    ProcessLocal& operator=(const ProcessLocal&) = delete;

    T& operator*() { return value_; }
    T* operator->() { return &value_; }

private:
    void Register(Reset reset) {
        RegisterProcessStateReset([this, reset = std::move(reset)] { reset(value_); });
    }

    T value_;
};

} // namespace platform
