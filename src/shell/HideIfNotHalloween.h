#pragma once
// HideIfNotHalloween: shows its element only in October of the device's local calendar.

#include "platform/core/Component.h"

namespace pellamo {

class HideIfNotHalloween : public platform::Component {
public:
    /// Whether the element is hidden now.
    static bool ShouldHide();

protected:
    void Start() override;
};

} // namespace pellamo
