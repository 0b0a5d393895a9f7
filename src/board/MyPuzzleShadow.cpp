#include "board/MyPuzzleShadow.h"

#include <algorithm>

namespace pellamo {

void MyPuzzleShadow::SetShadowSize(float value) {
    // NaN would slip through clamp and poison every size computed from it.
    shadowSize = value == value ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    UpdateShadow();
}

} // namespace pellamo
