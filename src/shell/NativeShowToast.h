#pragma once
// NativeShowToast: shows a short platform toast (the overlay toast on desktop).

#include <string>

#include "platform/core/Component.h"

namespace pellamo {

class NativeShowToast : public platform::Component {
public:
    /// Shows `text` as a short toast; returns at once.
    void ShowToast(const std::string& text);
};

} // namespace pellamo
