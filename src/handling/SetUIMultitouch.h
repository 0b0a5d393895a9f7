#pragma once
// SetUIMultitouch: on the scene's first frame, switches the platform's multi-touch input on or
// off (the play scene keeps it on for the two-finger board zoom).

#include "platform/core/Component.h"

namespace pellamo {

class SetUIMultitouch : public platform::Component {
public:
    /// Whether more than one touch is tracked.
    bool multiTouchEnabled = true;

protected:
    /// Applies multiTouchEnabled to the input layer.
    void Start() override;
};

} // namespace pellamo
