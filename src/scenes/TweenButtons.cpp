/*
 * Replaces an element's plain click handling with an animated press. MakeTweenButton rescues the
 * old action, removes the old components, adds a press tween if there is none and attaches the
 * MyTweenButton.
 */
#include "scenes/TweenButtons.h"

#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/OpenCloseTween.h"
#include "scenes/ClickAction.h"
#include "shell/MyTweenButton.h"

namespace pellamo {

namespace {

constexpr float kPressedScale = 0.9f;
constexpr float kSinkSeconds = 0.08f;
constexpr float kRiseSeconds = 0.18f;

void AddPressTween(platform::Node& node) {
    auto& tween = node.AddComponent<platform::OpenCloseTween>();
    const platform::Vector3 scale = node.localScale();
    // Closed is the rest pose and open the pressed one, so opening sinks the button and closing
    // lets it rise.
    tween.closedPose.scale = scale;
    tween.openPose.scale = {scale.x * kPressedScale, scale.y * kPressedScale, scale.z};
    tween.openDuration = kSinkSeconds;
    tween.closeDuration = kRiseSeconds;
    tween.openEase = platform::TweenEase::EaseOut;
    tween.closeEase = platform::TweenEase::BackOut; // a small bounce past the rest size
}

} // namespace

MyTweenButton& MakeTweenButton(platform::Node& node, std::function<void()> onClick) {
    if (auto* old = node.GetComponent<ClickAction>()) {
        // The action is copied before its owner is destroyed; an `onClick` from the caller takes
        // precedence.
        if (!onClick) onClick = old->action;
        platform::Node::Destroy(old);
    }
    if (auto* button = node.GetComponent<platform::Button>()) platform::Node::Destroy(button);
    // An element that already has a tween keeps its own poses and timing.
    if (!node.GetComponent<platform::OpenCloseTween>()) AddPressTween(node);
    auto& tweenButton = node.AddComponent<MyTweenButton>();
    tweenButton.soundId = "Button";
    // Without any action the button still gets its tween and sound, but no empty function is
    // stored to be called.
    if (onClick) tweenButton.m_OnClick.push_back(std::move(onClick));
    return tweenButton;
}

} // namespace pellamo
