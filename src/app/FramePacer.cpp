#include "app/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/MainThread.h"
#include "platform/ui/UiSystem.h"

namespace pellamo {
namespace {
// One wake-up event in SDL's queue is enough however many jobs are posted before it is seen.
std::atomic<bool> wakePending{false};

void PushWakeEvent() {
    if (wakePending.exchange(true)) return;
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Rounded up, so a sleep never ends just before its timer and spins on the remainder.
int Milliseconds(double seconds) {
    return static_cast<int>(std::ceil(seconds * 1000.0));
}
} // namespace

FramePacer::FramePacer() : frameStart_(std::chrono::steady_clock::now()) {
    platform::MainThread::SetWakeHandler(&PushWakeEvent);
}

FramePacer::~FramePacer() {
    platform::MainThread::SetWakeHandler(nullptr);
}

void FramePacer::BeginFrame() {
    frameStart_ = std::chrono::steady_clock::now();
}

void FramePacer::WaitForNextFrame() {
    // Rounded down: with vertical sync the present already waited, and a frame must not miss the next one.
    const double rest = kFrameSeconds - SecondsSince(frameStart_);
    if (rest >= 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
    if (platform::UiSystem::lastFrameDrawn()) return;
    // Cleared before the queue is looked at: a job posted from now on pushes a new wake-up.
    wakePending.store(false);
    const double untilNeeded = platform::Engine::Get().SecondsUntilFrameNeeded();
    const double sleep = std::min(untilNeeded, kLongestSleep) - SecondsSince(frameStart_);
    if (sleep > 0.0) SDL_WaitEventTimeout(nullptr, Milliseconds(sleep));
}

} // namespace pellamo
