#pragma once
// ScrollRect: a scroll view. Dragging moves `content` inside `viewport` (this element when
// unset) on the enabled axes; past the edges the content stretches like rubber (Elastic), stops
// (Clamped) or moves freely (Unrestricted). After a release it glides on with `velocity`,
// slowing by `decelerationRate` per second, and elastic content springs back within about
// `elasticity` seconds. Normalized positions run 0..1 (0 = left / bottom edge shown).
// Disabling it stops any glide or drag.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<Node> content;      ///< the element that moves (a child of the viewport)
    Ref<Node> viewport;     ///< the visible window; this element when unset
    bool horizontal = true; ///< scrolls along x
    bool vertical = true;   ///< scrolls along y
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;         ///< seconds the spring-back takes, roughly
    bool inertia = true;             ///< glides on after a release
    float decelerationRate = 0.135f; ///< share of the velocity left after one second
    float scrollSensitivity = 1.0f;  ///< content units per wheel notch
    /// Raised with the normalized position whenever the content moved or the bounds changed.
    Event<Vector2> onValueChanged;

    /// Content units per second of the glide (or of the drag while dragging).
    Vector2 velocity() const { return velocity_; }
    /// Sets the glide velocity.
    void SetVelocity(Vector2 v) { velocity_ = v; }
    /// True while a drag of this scroll view runs.
    bool dragging() const { return dragging_; }

    /// Horizontal position 0..1 (0 = the content's left edge in view).
    float horizontalNormalizedPosition();
    /// Moves the content so the horizontal position becomes `value` (not clamped).
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    /// Vertical position 0..1 (0 = the content's bottom edge in view).
    float verticalNormalizedPosition();
    /// Moves the content so the vertical position becomes `value` (not clamped).
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    /// Both positions.
    Vector2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    /// Stops the glide at once.
    void StopMovement() { velocity_ = {}; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Node& viewNode() const;
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    bool LocalCursor(const PointerEventData& e, Vector2& out) const;
    void Glide(Vector2 offset, float dt);
    void NotifyIfChanged();
    static float RubberDelta(float overStretching, float viewSize);

    Bounds viewBounds_{}, contentBounds_{};
    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Bounds prevContentBounds_{}, prevViewBounds_{};
    bool hasPrev_ = false;
};

} // namespace platform
