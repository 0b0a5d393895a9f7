#pragma once
// QuitOnDoubleBackKey: in the scene Back leaves the app from, a second Back within 0.5 s of real
// time quits; a lone press is followed, 0.5 s later, by the "press again to exit" toast.

#include "platform/core/Component.h"

namespace pellamo {

class QuitOnDoubleBackKey : public platform::Component {
public:
    /// Longest real-time gap between the two presses that quit, in seconds.
    static constexpr double kDoublePressTime = 0.5;
    /// Real time of the first press; -1 when not armed.
    double startTime = -1.0;

protected:
    void Start() override;
    void LateUpdate() override;
};

} // namespace pellamo
