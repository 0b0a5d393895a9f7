/*
 * Turns pointer events and the interactable switch into a tint on the target graphic. The event
 * handlers only keep two flags; each Update derives the state from them afresh, and when its
 * colour differs from the current goal a new fade begins. Enabling jumps straight to the state's
 * colour, while disabling clears the flags and puts white back.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // Drops a held press, so switching back on with the pointer still down does not show Pressed.
    if (!value) pointerDown_ = false;
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::IsInteractable(node());
}

Selectable::State Selectable::currentState() const {
    // The order of the tests is the priority: disabled beats pressed, and pressed beats
    // highlighted while the pointer is inside.
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::TargetTint() const {
    Color c = colors.normalColor;
    switch (currentState()) {
    case State::Normal: c = colors.normalColor; break;
    case State::Highlighted: c = colors.highlightedColor; break;
    case State::Pressed: c = colors.pressedColor; break;
    case State::Disabled: c = colors.disabledColor; break;
    }
    const float m = colors.colorMultiplier;
    // Only the upper end is capped: 0.78 with a multiplier of 2 gives 1.56 and is stored as 1.
    return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)};
}

void Selectable::ApplyTransitionNow() {
    toTint_ = fromTint_ = TargetTint();
    // Marks the fade as finished, so the next Update keeps this tint instead of fading towards it.
    fadeElapsed_ = colors.fadeDuration;
    if (targetGraphic) targetGraphic->transitionTint = toTint_;
}

void Selectable::Update() {
    const Color target = TargetTint();
    if (!(target == toTint_)) {
        // Starting from the tint on screen, not the old goal, keeps an interrupted fade from
        // jumping.
        fromTint_ = targetGraphic ? targetGraphic->transitionTint : toTint_;
        toTint_ = target;
        fadeElapsed_ = 0.0f;
    }
    if (!targetGraphic) return;
    fadeElapsed_ += Time::unscaledDeltaTime();
    // A zero duration skips the division and lands on the goal at once; 0.05 s into a 0.1 s fade
    // gives t = 0.5.
    const float t = colors.fadeDuration > 0 ? std::clamp(fadeElapsed_ / colors.fadeDuration, 0.0f, 1.0f) : 1.0f;
    targetGraphic->transitionTint = Color::Lerp(fromTint_, toTint_, t);
}

void Selectable::OnEnable() {
    ApplyTransitionNow();
}

void Selectable::OnDisable() {
    pointerDown_ = pointerInside_ = false;
    if (targetGraphic) targetGraphic->transitionTint = Color::White();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Interactability is not asked here, so a release ends the press even if a CanvasGroup has
    // blocked the widget meanwhile.
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

} // namespace platform
