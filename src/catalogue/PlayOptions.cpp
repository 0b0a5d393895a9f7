/*
 * Reads and writes two on/off options through MyPP, handing over a per-process cache slot with
 * each call. Both setters share one path: fetch the old value, store the new one, then raise that
 * option's event if the two differ.
 */
#include "catalogue/PlayOptions.h"

#include "catalogue/MyPP.h"
#include "platform/core/ProcessLocal.h"

namespace pellamo {
namespace {

struct OptionsCache {
    std::optional<bool> showTimer;
    std::optional<bool> ghostImage;
};

OptionsCache& Cache() {
    static platform::ProcessLocal<OptionsCache> cache([](OptionsCache& v) {
        v = OptionsCache{};
        PlayOptions::OnShowTimerChanged.Clear();
        PlayOptions::OnGhostImageChanged.Clear();
    });
    return *cache;
}

void Store(const char* key, std::optional<bool>& cache, bool v, platform::Event<>& changed) {
    // Must come before the write, which replaces the old value. An unset option counts as false,
    // so storing false first raises nothing.
    const bool before = MyPP::GetBoolValue(key, cache, false);
    MyPP::SetBoolValue(key, cache, v);
    if (before != v) changed.Invoke();
}

} // namespace

bool PlayOptions::ShowTimer() {
    return MyPP::GetBoolValue("ShowTimer", Cache().showTimer, false);
}

void PlayOptions::SetShowTimer(bool v) {
    Store("ShowTimer", Cache().showTimer, v, OnShowTimerChanged);
}

bool PlayOptions::GhostImage() {
    return MyPP::GetBoolValue("GhostImage", Cache().ghostImage, false);
}

void PlayOptions::SetGhostImage(bool v) {
    Store("GhostImage", Cache().ghostImage, v, OnGhostImageChanged);
}

} // namespace pellamo
