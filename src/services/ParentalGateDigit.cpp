/*
 * Passes one digit to the nearest ParentalGate found through its node's parents at start. A button
 * press and the keyboard check made each frame both end in OnButtonPressed, so the gate sees no
 * difference between them.
 */
#include "services/ParentalGateDigit.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "services/ParentalGate.h"

namespace pellamo {

void ParentalGateDigit::Start() {
    gate_ = node().GetComponentInParent<ParentalGate>();
    for (auto* label : node().GetComponentsInChildren<platform::Text>(true)) label->SetText(std::to_string(digit));
}

void ParentalGateDigit::Update() {
    const std::string& typed = platform::Input::inputString();
    if (typed == std::to_string(digit)) {
        platform::Log::Info("KeyPress: " + typed);
        OnButtonPressed();
    }
}

void ParentalGateDigit::OnButtonPressed() {
    // Without a gate above the key, a press has no effect.
    if (gate_) gate_->OnDigitEntered(digit);
}

} // namespace pellamo
