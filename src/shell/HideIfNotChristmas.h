#pragma once
// HideIfNotChristmas: shows its element only in the festive season, December and January of
// the device's local calendar.

#include "platform/core/Component.h"

namespace pellamo {

class HideIfNotChristmas : public platform::Component {
public:
    /// Whether the element is hidden now.
    static bool ShouldHide();

protected:
    void Start() override;
};

} // namespace pellamo
