#pragma once
// ParentalGateDigit: one key of the gate's keypad. A press, or typing its digit on a keyboard,
// enters the digit into the gate above it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellamo {

class ParentalGate;

class ParentalGateDigit : public platform::Component {
public:
    /// Scene data: the key's digit, 0..9.
    int digit = 0;

    /// Enters the digit into the gate.
    void OnButtonPressed();

protected:
    void Start() override;
    void Update() override;

private:
    platform::Ref<ParentalGate> gate_;
};

} // namespace pellamo
