/*
 * Keeps one live scheduler in a process-local Ref that the static calls and the component's own
 * lifetime methods share. Awake fills it, OnDestroy empties it, and Notify goes through it to the
 * subclass's OnNotify. The notification names serve the log lines.
 */
#include "services/AdMan.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"

namespace pellamo {
namespace {
platform::Ref<AdMan>& Instance() {
    static platform::ProcessLocal<platform::Ref<AdMan>> instance;
    return *instance;
}
} // namespace

const char* AdNotificationName(AdNotification notification) {
    static const char* const names[] = {
        "MainMenu",           "LevelMenu",          "BeforePlayPuzzle",        "PuzzlePartHome",
        "PuzzleCompleted",    "InterstitialLoaded", "InterstitiaFailedToLoad", "InterstitialOpened",
        "InterstitialClosed", "BannerLoaded",       "BannerFailedToLoad",      "RewardedLoaded",
        "RewardedClosed",     "AdsInitialized"};
    const int value = static_cast<int>(notification);
    if (value >= 0 && value < static_cast<int>(std::size(names))) return names[value];
    // Holds a number outside the 14 names, so 14 gives "14". The pointer answered is good only
    // until the next such call on the same thread.
    static thread_local std::string text;
    text = std::to_string(value);
    return text.c_str();
}

void AdMan::Notify(AdNotification notification) {
    if (auto current = Instance()) {
        current->OnNotify(notification);
        return;
    }
    platform::Log::Error(std::string("AdMan.Notify(") + AdNotificationName(notification) +
                         ") called, but instance is null.");
}

platform::Ref<AdMan> AdMan::instance() {
    return Instance();
}

void AdMan::Awake() {
    if (Instance() && Instance().Get() != this) {
        platform::Node::Destroy(&node());
        return;
    }
    Instance() = platform::Ref<AdMan>(this);
    node().DontDestroyOnLoad();
}

void AdMan::OnDestroy() {
    // A duplicate removed by Awake ends here too; without the test it would clear the first
    // scheduler's entry.
    if (Instance().Get() == this) Instance() = {};
}

} // namespace pellamo
