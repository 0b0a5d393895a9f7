#pragma once
// Slider: a value between minValue and maxValue (whole numbers optional) set by pressing or
// dragging in the handle area; it moves the fill and handle rectangles to match.

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    /// Raised with the new value whenever it changes (not by SetValueWithoutNotify).
    Event<float> onValueChanged;
    Ref<Node> fillRect;   ///< stretched from the left up to the value
    Ref<Node> handleRect; ///< placed at the value; its parent is the handle area

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    float value() const { return value_; }
    /// Value as 0..1 between min and max (0 when they are equal).
    float normalizedValue() const;
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);
    /// Sets the value (clamped, rounded when whole numbers); notifies when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(Vector2 screenPoint);
    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
    bool whole_ = false;
};

} // namespace platform
