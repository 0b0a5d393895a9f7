/*
 * Runs the button panel's showing and hiding as timed sequences over the same list of tweens.
 * Either request stops the running sequence first, so a pending close cannot hide a panel that has
 * just been asked to show.
 */
#include "shell/ShowHideLargeButtons.h"

#include "platform/core/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/OpenCloseTween.h"

namespace pellamo {

void ShowHideLargeButtons::Awake() {
    group_ = GetComponent<platform::CanvasGroup>();
    if (!group_) group_ = &node().AddComponent<platform::CanvasGroup>();
}

void ShowHideLargeButtons::OnEnable() {
    if (group_) group_->alpha = 1.0f;
}

void ShowHideLargeButtons::OnDisable() {
    // The next showing starts from nothing.
    for (auto& tween : StartAnimations)
        if (tween) tween->TargetNode().SetLocalScale({0.0f, 0.0f, 1.0f});
}

void ShowHideLargeButtons::ShowButtons() {
    node().SetActive(true);
    StopAllSequences();
    StartSequence(OpenSequence());
}

void ShowHideLargeButtons::HideButtons() {
    if (!node().activeInHierarchy()) return;
    StopAllSequences();
    StartSequence(CloseSequence());
}

platform::Sequence ShowHideLargeButtons::OpenSequence() {
    for (const auto& tween : StartAnimations) {
        if (!tween) continue;
        tween->isOpen = false; // always the opening animation, even on a shown panel
        tween->RunTransition();
        co_await platform::Seconds(0.2);
    }
}

// The wait also follows the last tween: three closings start at about 0, 0.1 and 0.2 s, the loop
// ends at 0.3 s and the panel hides near 0.8 s. Empty entries are skipped and add no wait.
platform::Sequence ShowHideLargeButtons::CloseSequence() {
    for (const auto& tween : StartAnimations) {
        if (!tween) continue;
        // Marking the tween open makes the transition run as a closing, the reverse of
        // OpenSequence.
        tween->isOpen = true;
        tween->RunTransition();
        co_await platform::Seconds(0.1);
    }
    co_await platform::Seconds(0.5);
    node().SetActive(false);
}

} // namespace pellamo
