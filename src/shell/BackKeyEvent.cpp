#include "shell/BackKeyEvent.h"

#include "platform/core/ProcessLocal.h"
#include "shell/BackKey.h"

namespace pellamo {
namespace {
int& Level() {
    static platform::ProcessLocal<int> level;
    return *level;
}
} // namespace

int BackKeyEvent::backKeyLevel() {
    return Level();
}

void BackKeyEvent::SetBackKeyLevel(int level) {
    Level() = level;
}

void BackKeyEvent::Start() {
    myKeyLevel = ++Level();
    counted_ = true;
}

void BackKeyEvent::LateUpdate() {
    if (!BackKey::WentDown()) return;
    if (myKeyLevel < Level() && !ignoreKeyLevel) return;
    const auto actions = backKeyEvent; // an action may change the list
    for (const auto& action : actions)
        if (action) action();
}

void BackKeyEvent::OnDestroy() {
    // A handler destroyed before its first frame never took a level, so it gives none back.
    if (counted_) --Level();
}

} // namespace pellamo
