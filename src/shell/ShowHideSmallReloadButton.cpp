/*
 * Drives the button's visibility through its node's active state and its canvas group's alpha,
 * with at most one fade held in fade_. Showing and hiding both stop the old fade and start another
 * from the current alpha, so a reversal does not jump. A resize only ever hides the button;
 * widening the screen does not bring it back.
 */
#include "shell/ShowHideSmallReloadButton.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/ResizeEvent.h"

namespace pellamo {

void ShowHideSmallReloadButton::Awake() {
    group_ = GetComponent<platform::CanvasGroup>();
    if (!group_) group_ = &node().AddComponent<platform::CanvasGroup>();
}

void ShowHideSmallReloadButton::Start() {
    if (auto* root = node().GetComponentInParent<ResizeEvent>(true))
        resize_ = root->onResize.Subscribe([this] { OnRootResize(); });
    // A button the board already asked for keeps its fade; otherwise it starts hidden.
    if (!IsSequenceRunning(fade_)) SetShown(false);
}

bool ShowHideSmallReloadButton::IsButtonEnabled() const {
    // A height of 0 is raised to 1 to avoid dividing by zero. A ratio equal to minScreenAspect
    // counts as narrow.
    const int h = std::max(1, platform::Screen::height());
    return static_cast<float>(platform::Screen::width()) / static_cast<float>(h) > minScreenAspect;
}

bool ShowHideSmallReloadButton::IsShown() const {
    return node().activeSelf();
}

void ShowHideSmallReloadButton::SetShown(bool shown) {
    // A fade left running would go on changing the alpha and could later hide the node.
    StopSequence(fade_);
    node().SetActive(shown);
}

void ShowHideSmallReloadButton::ShowButton() {
    if (!IsButtonEnabled()) {
        SetShown(false);
        return;
    }
    if (IsShown() && !IsSequenceRunning(fade_)) {
        if (group_) group_->alpha = 1.0f;
        return;
    }
    // A hidden button starts from 0; one caught fading at 0.4 continues from 0.4, still over the
    // full hideTime.
    const float from = IsShown() && group_ ? group_->alpha : 0.0f;
    if (group_) group_->alpha = from;
    node().SetActive(true);
    StopSequence(fade_);
    fade_ = StartSequence(Fade(from, 1.0f, hideTime));
}

void ShowHideSmallReloadButton::HideButton() {
    if (!IsShown()) return;
    StopSequence(fade_);
    fade_ = StartSequence(Fade(group_ ? group_->alpha : 1.0f, 0.0f, hideTime));
}

void ShowHideSmallReloadButton::OnRootResize() {
    if (!IsButtonEnabled()) SetShown(false);
}

platform::Sequence ShowHideSmallReloadButton::Fade(float from, float to, float length) {
    co_await platform::NextFrame();
    for (float t = length; t > 0.0f; t -= platform::Time::deltaTime()) {
        // The weight of `from` falls from 1 to 0: fading 0 to 1 over 0.3 s, t = 0.15 gives 1 + 0.5
        // * (0 - 1) = 0.5.
        if (group_) group_->alpha = to + std::clamp(t / std::max(length, 1e-4f), 0.0f, 1.0f) * (from - to);
        co_await platform::NextFrame();
    }
    // The loop can end short of the target, so the exact alpha is set here.
    if (group_) group_->alpha = to;
    if (to <= 0.0f) node().SetActive(false);
}

} // namespace pellamo
