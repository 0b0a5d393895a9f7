#pragma once
// Selectable: the base of the widgets: an interactable switch (combined with enclosing
// CanvasGroups) and a colour tint transition on a target graphic for normal, highlighted,
// pressed and disabled states.

#include "platform/core/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

/// The tints of a colour transition, multiplied by colorMultiplier.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f; ///< seconds of unscaled time
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    ColorBlock colors;
    Ref<Graphic> targetGraphic; ///< tinted by the transition (the Graphic on the node by default)

    /// The widget's own switch.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    /// interactable, active and enabled, and every enclosing CanvasGroup interactable.
    bool IsInteractable() const;
    /// The transition state now.
    State currentState() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// True while a pointer pressed on this widget is held.
    bool isPointerDown() const { return pointerDown_; }
    /// Jumps the tint to the current state's colour.
    void ApplyTransitionNow();

private:
    Color TargetTint() const;
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    Color fromTint_ = Color::White();
    Color toTint_ = Color::White();
    float fadeElapsed_ = 0.0f;
};

} // namespace platform
