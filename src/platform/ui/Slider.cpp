/*
 * Keeps a clamped value and mirrors it in the anchors of the fill and the handle. Every value
 * change runs through Set, which stores, redraws and then notifies, and does nothing when the
 * clamped value is the same. Presses and drags become a fraction of the handle area and take the
 * same route through SetNormalizedValue.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"

namespace platform {

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed limits work: from 10 to 0, the value 7 gives -3
    // / -10 = 0.3.
    return max_ == min_ ? 0.0f : std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

float Slider::ClampValue(float v) const {
    // std::clamp needs its low bound first, so the limits are sorted in case min lies above max.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet the fraction has moved: 5 in 0..10 sits at
    // 0.5, in 0..20 at 0.25.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}
void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    if (clamped == value_) return;
    value_ = clamped;
    // State and visuals are up to date before listeners run, so a listener that sets the same
    // value again ends at the test above.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (fillRect) {
        fillRect->SetAnchorMin({0, fillRect->anchorMin().y});
        fillRect->SetAnchorMax({t, fillRect->anchorMax().y});
    }
    if (handleRect) {
        handleRect->SetAnchorMin({t, handleRect->anchorMin().y});
        handleRect->SetAnchorMax({t, handleRect->anchorMax().y});
    }
}

void Slider::UpdateDrag(Vector2 screenPoint) {
    // The handle moves within its parent (the handle area); without a handle, the whole slider.
    const Node* area = handleRect && handleRect->parent() ? handleRect->parent() : &node();
    const Rect r = area->rect();
    if (r.width <= 0) return;
    const Vector2 local = area->InverseTransformPoint(Vector3(screenPoint)).xy();
    // r.x is the area's left edge in its own space: with x = -100 and width 200, a local x of 50
    // gives 0.75.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base records the press for the tint; the value then jumps to the pressed point without
    // waiting for a drag.
    Selectable::OnPointerDown(e);
    if (e.button == PointerButton::Left && IsInteractable()) UpdateDrag(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left && IsInteractable()) UpdateDrag(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

} // namespace platform
