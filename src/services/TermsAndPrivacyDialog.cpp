/*
 * Shows the notice, or switches its node off in Start when acceptance is already stored. Awake
 * secures the canvas group that Start and FadeOut drive, so it has to run first. OnAccept stores
 * the acceptance before it starts the fade, so listeners are told without waiting for the
 * animation.
 */
#include "services/TermsAndPrivacyDialog.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace pellamo {

void TermsAndPrivacyDialog::Awake() {
    auto* group = GetComponent<platform::CanvasGroup>();
    group_ = group ? group : &node().AddComponent<platform::CanvasGroup>();
}

void TermsAndPrivacyDialog::Start() {
    if (IsAccepted()) {
        node().SetActive(false);
        return;
    }
    group_->alpha = 1.0f;
    group_->interactable = true;
    group_->blocksRaycasts = true;
}

void TermsAndPrivacyDialog::OnAccept() {
    // A second call during the fade would invoke the listeners again and run two fades on one
    // alpha.
    if (accepting_) return;
    accepting_ = true;
    platform::Log::Info("TermsAndPrivacyDialog: accepted");
    SetAccepted(true);
    StartSequence(FadeOut());
}

platform::Sequence TermsAndPrivacyDialog::FadeOut() {
    group_->interactable = false;
    group_->blocksRaycasts = false;
    const float from = group_->alpha;
    // A fadeDuration of 0 skips the loop, so the division never meets a zero.
    for (float t = 0.0f; t < fadeDuration; t += platform::Time::deltaTime()) {
        group_->alpha = from * (1.0f - t / fadeDuration);
        co_await platform::NextFrame();
    }
    group_->alpha = 0.0f;
    accepting_ = false;
    node().SetActive(false);
}

} // namespace pellamo
