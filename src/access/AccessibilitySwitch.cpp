/*
 * Hands the new value to the store function, if one is set, then plays the toggle sound.
 */
#include "access/AccessibilitySwitch.h"

namespace pellamo {

void AccessibilitySwitch::Changed(bool on) {
    if (store) store(on);
    PlayToggleSound();
}

} // namespace pellamo
