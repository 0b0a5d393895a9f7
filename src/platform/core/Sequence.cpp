/*
 * Runs nested coroutines as one chain: each promise can link to a parent and a child, and the
 * innermost one holds the wait that decides when the chain moves on. The factories at the end
 * stamp a wait with the current frame and phase, co_await stores it in the promise, ReadyToResume
 * tests it against Time, and Resume continues the innermost coroutine. When a nested one finishes,
 * its final awaiter passes control to the parent within the same Resume call.
 */
#include "platform/core/Sequence.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {
// Float time sums drift by a few ulps; a wait of 0.5 s at 1/60 s steps must end on frame 30.
constexpr double kTimeTolerance = 1e-6;

// The frame stamp keeps most waits from ending in the frame that began them; the phase stamp
// matters only to EndOfFrame.
SequenceWait MakeWait(SequenceWait::Kind kind) {
    SequenceWait w;
    w.kind = kind;
    w.frame = Time::frameCount();
    w.phase = Time::phase();
    return w;
}
} // namespace

#if PELLAMO_COROUTINE_TAIL_CALLS
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
    // A nested sequence hands control straight back to the one awaiting it.
    if (Handle parent = finished.promise().parent) return parent;
    // With no parent, control returns to whoever called resume.
    return std::noop_coroutine();
}
#else
void Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
    // The same hand-back as a call; the finished frame is not touched after it (the parent may
    // destroy it while it runs).
    if (Handle parent = finished.promise().parent) parent.resume();
}
#endif

// Runs while the exception is being handled, so the bare throw recovers its type. Because this
// returns normally, the coroutine goes on to its final suspend, and an awaiting parent continues
// as after a normal finish.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Sequence stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Sequence stopped by an exception");
    }
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // The source is left empty, so only one Sequence destroys the frame.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

Sequence::Handle Sequence::Leaf() const {
    Handle h = handle_;
    while (h && h.promise().child) h = h.promise().child;
    return h;
}

bool Sequence::ReadyToResume() const {
    if (Done()) return false;
    // The Done check above guarantees that Leaf has a handle to return.
    const SequenceWait& w = Leaf().promise().wait;
    const bool laterFrame = Time::frameCount() > w.frame;
    switch (w.kind) {
    case SequenceWait::Kind::NextFrame: return laterFrame;
    // The frame test comes first, so even a wait of 0 seconds lasts until a later frame.
    case SequenceWait::Kind::Seconds: return laterFrame && Time::time() + kTimeTolerance >= w.until;
    case SequenceWait::Kind::RealSeconds: return laterFrame && Time::realtimeSinceStartup() + kTimeTolerance >= w.until;
    case SequenceWait::Kind::Until: return laterFrame && w.predicate && w.predicate();
    case SequenceWait::Kind::EndOfFrame:
        // A wait begun in Update of frame 7 ends at the close of frame 7; one begun during
        // EndOfFrame of frame 7 ends in frame 8.
        return Time::phase() == FramePhase::EndOfFrame && (laterFrame || w.phase < FramePhase::EndOfFrame);
    case SequenceWait::Kind::None:
    case SequenceWait::Kind::Child: return false;
    }
    return false;
}

double Sequence::SecondsUntilDue() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (Done()) return kNever;
    const SequenceWait& w = Leaf().promise().wait;
    switch (w.kind) {
    case SequenceWait::Kind::Seconds: {
        const double scale = Time::timeScale();
        if (!(scale > 0.0)) return kNever;
        // Dividing turns scaled seconds into real ones: 1 s left at scale 0.5 takes 2 s.
        return std::max(0.0, (w.until - Time::time()) / scale);
    }
    case SequenceWait::Kind::RealSeconds: return std::max(0.0, w.until - Time::realtimeSinceStartup());
    case SequenceWait::Kind::Child: return kNever; // a leaf never waits on a child
    default: return 0.0;
    }
}

bool Sequence::WaitsForEndOfFrame() const {
    return !Done() && Leaf().promise().wait.kind == SequenceWait::Kind::EndOfFrame;
}

void Sequence::Resume() {
    Handle leaf = Leaf();
    // Cleared before resuming, because the running body stores its next wait in this same promise;
    // clearing afterwards would erase it.
    leaf.promise().wait = SequenceWait{};
    leaf.resume();
}

// Links both ways: child lets Leaf descend to the nested sequence, parent lets its final awaiter
// find the way back.
void Sequence::NestedAwaiter::await_suspend(Handle awaiting) noexcept {
    outer = awaiting;
    awaiting.promise().child = nested.handle_;
    awaiting.promise().wait = MakeWait(SequenceWait::Kind::Child);
    nested.handle_.promise().parent = awaiting;
}

void Sequence::NestedAwaiter::await_resume() noexcept {
    // Without this, Leaf would still descend into the finished nested sequence. The handle is
    // empty when the nested sequence was already done and nothing was suspended.
    if (outer) outer.promise().child = {};
}

void SequenceAwaiter::await_suspend(Sequence::Handle awaiting) noexcept {
    awaiting.promise().wait = std::move(wait);
}

SequenceAwaiter NextFrame() {
    return SequenceAwaiter{MakeWait(SequenceWait::Kind::NextFrame)};
}

// The time counts from this call, not from the co_await, so an awaiter kept in a variable is
// already running down.
SequenceAwaiter Seconds(double seconds) {
    SequenceWait w = MakeWait(SequenceWait::Kind::Seconds);
    w.until = Time::time() + seconds;
    return SequenceAwaiter{std::move(w)};
}

SequenceAwaiter RealSeconds(double seconds) {
    SequenceWait w = MakeWait(SequenceWait::Kind::RealSeconds);
    w.until = Time::realtimeSinceStartup() + seconds;
    return SequenceAwaiter{std::move(w)};
}

SequenceAwaiter EndOfFrame() {
    return SequenceAwaiter{MakeWait(SequenceWait::Kind::EndOfFrame)};
}

// The predicate is first asked in a later frame, even if it is already true now; an empty one
// never becomes ready.
SequenceAwaiter WaitUntil(std::function<bool()> predicate) {
    SequenceWait w = MakeWait(SequenceWait::Kind::Until);
    w.predicate = std::move(predicate);
    return SequenceAwaiter{std::move(w)};
}

} // namespace platform
