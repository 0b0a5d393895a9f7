#include "platform/core/ProcessState.h"

#include <vector>

namespace platform {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void RegisterProcessStateReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ResetProcessState() {
    // Index loop: a reset may register another store on first use.
    // NOLINTNEXTLINE(modernize-loop-convert): a range-for's iterators would not survive that
    for (std::size_t i = 0; i < Resets().size(); ++i) Resets()[i]();
}

} // namespace platform
