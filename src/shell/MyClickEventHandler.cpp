/*
 * Both pointer handlers lead to Trigger, but pressEventKind lets only one of them through, so a
 * press and its click do not run the actions twice.
 */
#include "shell/MyClickEventHandler.h"

#include "shell/MySounds.h"
#include "shell/MyUtils.h"

namespace pellamo {

void MyClickEventHandler::OnPointerDown(platform::PointerEventData& e) {
    if (pressEventKind == PressEventKind::eventOnPointerDown) Trigger(e);
}

void MyClickEventHandler::OnPointerClick(platform::PointerEventData& e) {
    if (pressEventKind == PressEventKind::eventOnPointerClick) Trigger(e);
}

void MyClickEventHandler::Trigger(const platform::PointerEventData& e) {
    // Tested before the timeout, so other buttons never touch the guard time.
    if (e.button != platform::PointerButton::Left) return;
    if (!MyUtils::IsTimeoutReached(startTime, eventTimeout)) return;
    if (!clickSound.empty()) MySounds::PlayClip(clickSound, "", 1.0f);
    const auto actions = onClick; // an action may rebind the list
    for (const auto& action : actions)
        if (action) action();
}

} // namespace pellamo
