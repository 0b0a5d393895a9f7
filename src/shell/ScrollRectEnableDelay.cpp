/*
 * Finds the scroll view on start and enables it from a delayed call that tests its own reference
 * copy first.
 */
#include "shell/ScrollRectEnableDelay.h"

#include "platform/core/Node.h"
#include "platform/ui/ScrollRect.h"

namespace pellamo {

void ScrollRectEnableDelay::Start() {
    if (!scrollRect) scrollRect = GetComponent<platform::ScrollRect>();
    platform::Ref<platform::ScrollRect> target = scrollRect;
    Invoke(
        [target] {
            if (target) target->SetEnabled(true);
        },
        delay);
}

} // namespace pellamo
