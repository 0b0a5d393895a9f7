#pragma once
// ParentalGate: the popup that keeps small children from leaving the game. It names a few
// distinct random digits in words ("seven, two") and passes only when they are tapped in that
// order. Success closes the popup and sends "ParentalGateAccept" to the receiver; a wrong answer
// clears the input, shakes the entry and plays the error sound, keeping the same challenge.
// Cancel sends "ParentalGateCancel". One challenge per popup.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace pellamo {

class MyPopup;

class ParentalGate : public platform::Component {
public:
    /// Receives "ParentalGateAccept" or "ParentalGateCancel".
    using Receiver = std::function<void(const std::string& message)>;
    /// Game seconds from the last digit to the verdict.
    static constexpr double kVerdictDelay = 0.5;

    // ----- scene data -----
    int digitCount = 2;
    platform::Ref<platform::Text> challengeLabel; ///< shows the digits' names
    platform::Ref<platform::Text> enteredLabel;   ///< shows one mark per slot, filled as typed
    Receiver receiver;

    /// Appends `digit` (0..9) to the input; the last one starts the verdict.
    void OnDigitEntered(int digit);
    /// Sends "ParentalGateCancel" and closes the popup.
    void Cancel();
    /// The digits asked for, as text, in order (e.g. "72").
    std::string Challenge() const;
    /// What was typed so far.
    const std::string& Entered() const { return entered_; }
    /// The challenge in words in the current language, joined by ", ".
    std::string ChallengeText() const;

protected:
    void Start() override;

private:
    void RandomDigits();
    void ShowEntered();
    void Success();
    void Error();
    void Send(const char* message);

    std::vector<std::string> slots_;
    std::string entered_;
    bool judging_ = false;
    bool done_ = false;
};

} // namespace pellamo
