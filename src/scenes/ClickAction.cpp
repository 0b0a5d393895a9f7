/*
 * Forwards button clicks to a stored action, read at click time so late assignment works.
 */
#include "scenes/ClickAction.h"

#include "platform/core/Node.h"
#include "platform/ui/Button.h"

namespace pellamo {

void ClickAction::Awake() {
    if (auto* button = GetComponent<platform::Button>())
        subscription_ = button->onClick.Subscribe([this] {
            if (action) action();
        });
}

} // namespace pellamo
