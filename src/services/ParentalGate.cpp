/*
 * Runs a digit quiz: Start draws the challenge into slots_, OnDigitEntered collects the answer,
 * and its last digit schedules Success or Error after kVerdictDelay. While judging_ is set a
 * verdict is pending and further digits are ignored; done_ shuts out input for good. The outcome
 * leaves through receiver, which the code that opens the popup has to set.
 */
#include "services/ParentalGate.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "shell/MyLang.h"
#include "shell/MyPopup.h"
#include "shell/MySounds.h"

namespace pellamo {
namespace {
constexpr const char* kDigitNames[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
} // namespace

void ParentalGate::Start() {
    // At least one slot exists even when digitCount is zero or negative, so there is something to
    // answer.
    slots_.assign(static_cast<size_t>(std::max(1, digitCount)), "*");
    entered_.clear();
    RandomDigits();
    if (challengeLabel) challengeLabel->SetText(ChallengeText());
    ShowEntered();
}

// Each slot draws until its digit differs from every slot's current text.
void ParentalGate::RandomDigits() {
    // Wiping the slots first keeps the digits of an earlier draw from being excluded from this
    // one.
    for (auto& slot : slots_) slot.assign(1, '*');
    for (auto& slot : slots_) {
        std::string digit;
        do digit = std::string(1, static_cast<char>('0' + platform::Random::Range(0, 10)));
        while (std::find(slots_.begin(), slots_.end(), digit) != slots_.end());
        slot = digit;
    }
}

std::string ParentalGate::Challenge() const {
    std::string joined;
    for (const auto& slot : slots_) joined += slot;
    return joined;
}

std::string ParentalGate::ChallengeText() const {
    std::string text;
    for (const auto& slot : slots_) {
        if (!text.empty()) text += ", ";
        const bool digit = slot.size() == 1 && slot[0] >= '0' && slot[0] <= '9';
        text += MyLang::Get(digit ? kDigitNames[slot[0] - '0'] : "???");
    }
    return text;
}

// With two slots and only "7" entered, the label reads "7  _".
void ParentalGate::ShowEntered() {
    if (!enteredLabel) return;
    std::string marks;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (i) marks += "  ";
        marks += i < entered_.size() ? std::string(1, entered_[i]) : "_";
    }
    enteredLabel->SetText(marks);
}

void ParentalGate::OnDigitEntered(int digit) {
    if (judging_ || done_ || digit < 0 || digit > 9) return;
    // The range check above means one character is added per call, so the lengths of entered_ and
    // slots_ can be compared directly.
    entered_ += std::to_string(digit);
    ShowEntered();
    if (entered_.size() < slots_.size()) return;
    judging_ = true;
    // Judged at once and captured by value, so the delayed call carries a settled answer.
    const bool right = entered_ == Challenge();
    Invoke([this, right] { right ? Success() : Error(); }, kVerdictDelay);
}

void ParentalGate::Success() {
    judging_ = false;
    done_ = true;
    platform::Log::Info("ParentalGate: accepted");
    if (auto* popup = GetComponent<MyPopup>()) popup->Close();
    Send("ParentalGateAccept");
}

void ParentalGate::Error() {
    judging_ = false;
    entered_.clear();
    ShowEntered();
    platform::Log::Info("ParentalGate: wrong digits");
    // The entry flashes red for a moment, so the player sees the answer was wrong.
    if (enteredLabel) {
        const platform::Color normal = enteredLabel->color;
        enteredLabel->color = {0.86f, 0.26f, 0.24f, 1.0f};
        enteredLabel->SetText("\xC3\x97"); // a cross
        // The label may be gone when the delay ends, so the callback holds a Ref and tests it.
        // Input is open again during the flash; ShowEntered redraws from entered_, so digits typed
        // meanwhile stay visible.
        platform::Ref<platform::Text> label = enteredLabel;
        Invoke(
            [this, label, normal] {
                if (label) label->color = normal;
                ShowEntered();
            },
            kVerdictDelay);
    }
    MySounds::PlayClip("Error");
}

void ParentalGate::Cancel() {
    // After an acceptance or an earlier cancel this does nothing, so the cancel message is not
    // repeated.
    if (done_) return;
    done_ = true;
    Send("ParentalGateCancel");
    if (auto* popup = GetComponent<MyPopup>()) popup->Close();
}

void ParentalGate::Send(const char* message) {
    if (receiver) receiver(message);
}

} // namespace pellamo
