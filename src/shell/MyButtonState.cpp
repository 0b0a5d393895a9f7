/*
 * EnaDisable is the single path for state changes: it updates the flag, the picture and the tween
 * button together, skipping empty references.
 */
#include "shell/MyButtonState.h"

#include "platform/ui/UiImage.h"
#include "shell/MyTweenButton.h"

namespace pellamo {

void MyButtonState::Start() {
    EnaDisable(buttonEnabledOnStart);
}

void MyButtonState::EnaDisable(bool enable) {
    isButtonEnabled = enable;
    if (buttonImage) buttonImage->sprite = enable ? imageEnabled : imageDisabled;
    if (myTweenButton) myTweenButton->SetEnabled(enable);
}

} // namespace pellamo
