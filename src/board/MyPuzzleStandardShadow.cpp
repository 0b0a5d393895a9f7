/*
 * Turns the inherited strength into an offset distance scaled by the element's current size. The
 * group calls only log an error and leave the effect untouched.
 */
#include "board/MyPuzzleStandardShadow.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace pellamo {
namespace {
constexpr const char* kNotSupported = "MyPuzzleStandardShadow: group shadows are not supported";
}

void MyPuzzleStandardShadow::UpdateShadow() {
    // The lookup repeats on later calls until an effect is found.
    if (!offsetShadow) offsetShadow = GetComponent<platform::OffsetShadow>();
    if (!offsetShadow) return;
    const platform::Rect r = node().rect();
    const float s = std::clamp(shadowSize, 0.0f, 1.0f);
    // At strength 0.5, width 200 and maxShadowSize.x 5, the x offset is 0.5 × 200 × 5 / 100 = 5.
    offsetShadow->effectDistance = {s * r.width * maxShadowSize.x / 100.0f, s * r.height * maxShadowSize.y / 100.0f};
}

// Groups require the soft variant; a call here is a scene-data mistake, reported and survived.
void MyPuzzleStandardShadow::SetGroupShadowObj(platform::Node* groupShadowObj) {
    (void)groupShadowObj;
    platform::Log::Error(kNotSupported);
}

bool MyPuzzleStandardShadow::IsGroupShadow() const {
    return false;
}

void MyPuzzleStandardShadow::DeleteGroupShadowObj() {
    platform::Log::Error(kNotSupported);
}

} // namespace pellamo
