/*
 * Each enabling starts ShowSequence, and beside it AnimatedImageSequence when there is a picture.
 * ShowSequence fixes the display time before its first wait. Its last step switches the node off,
 * which makes the panel ready for the next enabling.
 */
#include "shell/FireworkPanel.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "shell/MySounds.h"

namespace pellamo {

void FireworkPanel::OnEnable() {
    if (animatedImage) StartSequence(AnimatedImageSequence());
    StartSequence(ShowSequence());
}

platform::Sequence FireworkPanel::AnimatedImageSequence() {
    animatedImage->SetActive(true);
    co_await platform::NextFrame();
    if (playAnimatedImage) playAnimatedImage();
}

platform::Sequence FireworkPanel::ShowSequence() {
    if (!winSound.empty()) MySounds::PlayClip(winSound, "", 1.0f);
    const float length = winSound.empty() ? 0.0f : winSoundLength;
    const float shown = std::max(length, minDisplayTime);
    if (fireworksObject) {
        co_await platform::Seconds(fireworksDelay);
        // Tested again because the object may have gone during the wait.
        if (fireworksObject) fireworksObject->SetActive(true);
        // The delay already spent is taken off: a 3 second sound with a delay of 0.5 leaves 2.5. A
        // delay longer than the display time leaves no further wait.
        co_await platform::Seconds(std::max(0.0f, shown - fireworksDelay));
    } else {
        co_await platform::Seconds(shown);
    }
    if (fireworksObject) fireworksObject->SetActive(false);
    node().SetActive(false);
}

} // namespace pellamo
