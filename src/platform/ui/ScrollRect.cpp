/*
 * Moves the content by comparing two boxes, view and content, both in the view node's local space.
 * UpdateBounds refreshes them, and CalculateOffset turns them into the correction that closes a
 * gap at an edge. Drag and wheel events place the content directly, while LateUpdate measures the
 * drag velocity, runs the glide or spring when no drag is active, and reports changes last. The
 * boxes describe the content's current place, so they must be refreshed after each move.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A critically damped spring towards `target`; `velocity` carries over between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

} // namespace

Node& ScrollRect::viewNode() const {
    return viewport ? *viewport : node();
}

// Gives the stretch that shows for a pull past the edge, with the same sign. A pull of 100 in a
// view of 500 shows about 49.5; however far the pull, the result stays below the view size.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float k = 1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f);
    return k * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

void ScrollRect::UpdateBounds() {
    const Rect r = viewNode().rect();
    viewBounds_ = {r.min(), r.max()};
    if (!content) {
        contentBounds_ = {};
        return;
    }
    const auto corners = content->GetWorldCorners();
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // Starts inverted, so the first corner sets both limits.
    Vector2 hi{-lo.x, -lo.y};
    for (const auto& c : corners) {
        const Vector2 p = viewNode().InverseTransformPoint(c).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vector2 size = hi - lo;
    Vector2 center = (lo + hi) * 0.5f;
    const Vector2 pivot = content->pivot();
    const Vector2 viewSize = viewBounds_.size();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = Axis(viewSize, axis) - Axis(size, axis);
        if (excess <= 0.0f) continue;
        // The added space grows away from the pivot: content 0..100 with pivot 0 in a view 0..300
        // has its centre moved from 50 to 150 and counts as 0..300.
        Axis(center, axis) -= excess * (Axis(pivot, axis) - 0.5f);
        Axis(size, axis) = Axis(viewSize, axis);
    }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the extra move needed if the content were first shifted by `delta`. View 0..300, content
// 0..500 and a shift of 20 leave a gap at the low edge, giving -20. Zero means no gap beyond the
// small tolerance, a disabled axis or unrestricted movement.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const bool enabledAxes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabledAxes[axis]) continue;
        const float lo = Axis(contentBounds_.min, axis) + Axis(delta, axis);
        const float hi = Axis(contentBounds_.max, axis) + Axis(delta, axis);
        const float minOffset = Axis(viewBounds_.min, axis) - lo;
        const float maxOffset = Axis(viewBounds_.max, axis) - hi;
        // One branch is enough because UpdateBounds makes the content at least as large as the
        // view, so both edges cannot show a gap.
        if (minOffset < -0.001f) Axis(offset, axis) = minOffset;
        else if (maxOffset > 0.001f) Axis(offset, axis) = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!content) return;
    const Vector2 now = content->anchoredPosition();
    // A disabled axis keeps its present coordinate, whatever the caller asked for.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position == now) return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    // The hidden length is the scrollable range: content -100..400 in a view 0..300 hides 200, and
    // 100 of it lies to the left, so the position is 0.5.
    const float hidden = contentBounds_.size().x - viewBounds_.size().x;
    // With nothing to scroll, the division is skipped and the answer is one end or the other.
    if (hidden <= 0.0001f) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    const float hidden = contentBounds_.size().y - viewBounds_.size().y;
    if (hidden <= 0.0001f) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content) return;
    UpdateBounds();
    const float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    // For content -100..400 in a view 0..300, a value of 0.25 wants the low edge at -50, so the
    // content moves by 50.
    const float wantedMin = Axis(viewBounds_.min, axis) - value * hidden;
    Vector2 position = content->anchoredPosition();
    const float moved = Axis(position, axis) + wantedMin - Axis(contentBounds_.min, axis);
    // A move this small is dropped, and the velocity then stays as it was.
    if (std::fabs(Axis(position, axis) - moved) <= 0.01f) return;
    Axis(position, axis) = moved;
    content->SetAnchoredPosition(position);
    Axis(velocity_, axis) = 0.0f;
    UpdateBounds();
}

// Returns false for a non-finite result, which would otherwise spread into the content position;
// callers then drop the event.
bool ScrollRect::LocalCursor(const PointerEventData& e, Vector2& out) const {
    out = viewNode().InverseTransformPoint(Vector3(e.position)).xy();
    return std::isfinite(out.x) && std::isfinite(out.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    velocity_ = {}; // a touch catches a gliding list
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    if (!LocalCursor(e, pointerStartLocalCursor_)) return;
    // OnDrag works from this start pair instead of adding up deltas, so rubber and clamping do not
    // build up and the content returns with the finger.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    Vector2 cursor;
    if (!LocalCursor(e, cursor)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
    // The boxes belong to the current position, so the offset is asked for the step from there,
    // not from the drag's start.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The offset has just put the content on the edge; this gives part of the stretch back.
        // With a view of 500, an offset of -100 leaves the content about 49.5 past the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // The velocity is kept, so the glide starts from what LateUpdate measured during the drag.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    // The wheel's "away from the user" shows what lies above, so the content moves down.
    Vector2 delta{e.scrollDelta.x, -e.scrollDelta.y};
    if (vertical && !horizontal) {
        // A one-axis view follows the stronger wheel axis, so a sideways wheel can also scroll a
        // vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    scrolling_ = true;
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Only Clamped stops at the edge here; Elastic may pass it and is pulled back by Glide.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() {
    // The first LateUpdate after enabling then only records a baseline: no event, and no drag
    // velocity measured against an old position.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

// Needs content set and fresh bounds, which LateUpdate ensures. Each axis is handled alone, so one
// can spring back while the other glides.
void ScrollRect::Glide(Vector2 offset, float dt) {
    Vector2 position = content->anchoredPosition();
    const Vector2 start = position;
    for (int axis = 0; axis < 2; ++axis) {
        float& speed = Axis(velocity_, axis);
        if (movementType == MovementType::Elastic && Axis(offset, axis) != 0.0f) {
            // A wheel step this frame makes the spring three times slower, so it resists the wheel
            // less.
            const float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
            Axis(position, axis) =
                SmoothDamp(Axis(start, axis), Axis(start, axis) + Axis(offset, axis), speed, smoothTime, dt);
            if (std::fabs(speed) < 1.0f) speed = 0.0f;
        } else if (inertia) {
            // The power makes slowing independent of frame rate: at 0.135, a speed of 1000 is 135
            // after one second, in one step or many.
            speed *= std::pow(decelerationRate, dt);
            // Cuts off the endless tail, so LateUpdate sees the axis as resting.
            if (std::fabs(speed) < 1.0f) speed = 0.0f;
            Axis(position, axis) += speed * dt;
        } else {
            speed = 0.0f;
        }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - start);
    SetContentAnchoredPosition(position);
}

void ScrollRect::NotifyIfChanged() {
    const Vector2 position = content->anchoredPosition();
    const bool same = hasPrev_ && position == prevPosition_ && viewBounds_.min == prevViewBounds_.min &&
                      viewBounds_.max == prevViewBounds_.max && contentBounds_.min == prevContentBounds_.min &&
                      contentBounds_.max == prevContentBounds_.max;
    if (same) return;
    // Stored before the event is raised, so a move made by a listener is noticed on the next pass.
    prevPosition_ = position;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    const bool first = !hasPrev_;
    hasPrev_ = true;
    if (!first) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (dt > 0.0f) {
        const bool moving = velocity_.x != 0.0f || velocity_.y != 0.0f;
        // Held back during a drag, where the spring would pull against the finger.
        if (!dragging_ && (offset.x != 0.0f || offset.y != 0.0f || moving)) Glide(offset, dt);
        if (dragging_ && inertia && hasPrev_) {
            const Vector2 measured = (content->anchoredPosition() - prevPosition_) / dt;
            // Smooths uneven finger movement: 10 units in 0.02 s measure 500 per second, but from
            // rest the velocity only rises to 100. This must come before NotifyIfChanged, which
            // overwrites prevPosition_.
            velocity_ = Vector2::Lerp(velocity_, measured, std::min(1.0f, dt * 10.0f));
        }
    }
    NotifyIfChanged();
    scrolling_ = false;
}

} // namespace platform
