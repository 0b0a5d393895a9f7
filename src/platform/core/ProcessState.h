#pragma once
// ProcessState: the one place where process-wide game state is registered so tests can reset it.
// Every static store (shared instances, caches, counters) registers a reset function once, at
// first use; ResetProcessState() calls them all, in registration order.

#include <functional>

namespace platform {

/// Registers a function that returns one piece of process-wide state to its initial value.
/// Call it once per store; ProcessLocal<T> (ProcessLocal.h) does that for a store it holds.
void RegisterProcessStateReset(std::function<void()> reset);

/// Resets every registered store. TestWorld calls it before each test.
void ResetProcessState();

} // namespace platform
