#pragma once
// Sequence: a timed multi-step flow written as a C++20 coroutine. Calling a sequence function runs
// its first step at once (initial suspend never); each `co_await` of NextFrame(), Seconds(t),
// RealSeconds(t), EndOfFrame(), WaitUntil(pred) or a nested Sequence suspends it until the engine
// resumes it at the matching point of a later frame. A Sequence owns its coroutine frame: hand it
// to Component::StartSequence, which keeps it running; destroying it ends the flow and destroys
// its locals. Sequence functions take their parameters by value (a reference parameter dangles
// after the first suspension).

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Compat.h"
#include "platform/core/Time.h"

namespace platform {

/// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Child };
    Kind kind = Kind::None;
    double until = 0.0;                  ///< Seconds: Time::time; RealSeconds: realtimeSinceStartup
    std::function<bool()> predicate;     ///< Until
    uint64_t frame = 0;                  ///< frame in which the wait began
    FramePhase phase = FramePhase::Idle; ///< phase in which the wait began
};

class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
#if PELLAMO_COROUTINE_TAIL_CALLS
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
#else
        void await_suspend(Handle finished) noexcept;
#endif
        void await_resume() const noexcept {}
    };

    struct promise_type {
        SequenceWait wait;
        Handle child;  ///< the nested sequence this one awaits, if any
        Handle parent; ///< the sequence awaiting this one, if any

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        /// An exception ends the sequence; it is logged, never propagated into the frame loop.
        void unhandled_exception();
    };

    /// An empty (already finished) sequence.
    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    /// Destroys the coroutine frame (and a nested sequence it awaits), ending the flow.
    ~Sequence();

    /// True when the flow has finished, or the sequence is empty.
    bool Done() const {
        return !handle_ || handle_.done();
    }
    /// Engine use: true when the innermost awaited step may continue now, given the engine's
    /// current frame and phase (Time::frameCount(), Time::phase()).
    bool ReadyToResume() const;
    /// Engine use: true when the innermost step waits for the end of the frame.
    bool WaitsForEndOfFrame() const;
    /// Engine use: seconds of real time from the start of this frame until the innermost step
    /// may continue: 0 when it waits for a frame or a condition, the time left on a timed wait,
    /// infinity when finished or waiting on scaled time that stands still.
    double SecondsUntilDue() const;
    /// Engine use: resumes the innermost awaited step (the sequence must not be Done).
    void Resume();

    /// Awaiting a nested sequence suspends until it finishes; its first step already ran.
    struct NestedAwaiter {
        Sequence& nested;
        Handle outer{};
        bool await_ready() const noexcept { return nested.Done(); }
        void await_suspend(Handle awaiting) noexcept;
        void await_resume() noexcept;
    };
    NestedAwaiter operator co_await() && {
        return NestedAwaiter{*this};
    }
    NestedAwaiter operator co_await() & {
        return NestedAwaiter{*this};
    }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle Leaf() const;
    Handle handle_{};
};

/// Awaitable that suspends a sequence until a wait described by SequenceWait is over.
struct SequenceAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle awaiting) noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame, after Update (frame step 5).
SequenceAwaiter NextFrame();
/// Resumes at step 5 of the first later frame by which `seconds` of scaled game time passed.
SequenceAwaiter Seconds(double seconds);
/// Resumes at step 5 of the first later frame by which `seconds` of real time passed (ignores
/// the time scale).
SequenceAwaiter RealSeconds(double seconds);
/// Resumes after rendering at the end of this frame (or of the next one when already there).
SequenceAwaiter EndOfFrame();
/// Resumes at step 5 of the first later frame at which `predicate` answers true.
/// With GCC 12, name the awaiter before awaiting it when the predicate is a capturing lambda
/// (`auto ready = WaitUntil([&] {...}); co_await ready;`): a lambda temporary created inside the
/// `co_await` expression is destroyed twice there, which corrupts whatever it captured.
SequenceAwaiter WaitUntil(std::function<bool()> predicate);

/// Identifies a sequence started on a component; 0 means none.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

} // namespace platform
