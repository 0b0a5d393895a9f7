/*
 * Writes the input-layer switch that ScrollViewZoom::Awake also sets; the later write holds.
 */
#include "handling/SetUIMultitouch.h"

#include "platform/input/Input.h"

namespace pellamo {

void SetUIMultitouch::Start() {
    platform::Input::SetMultiTouchEnabled(multiTouchEnabled);
}

} // namespace pellamo
