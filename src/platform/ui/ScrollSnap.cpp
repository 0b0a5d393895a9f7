#include "platform/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

constexpr float kRubber = 0.3f;          // share of a drag past the first or last page that shows
constexpr float kArriveDistance = 0.5f;  // units; closer than this a snap lands
constexpr float kMinSnapSpeed = 400.0f;  // units per second, so the last stretch does not crawl
constexpr float kVelocityFollow = 15.0f; // per second: how fast the drag velocity follows the finger
constexpr float kHoldDecay = 20.0f;      // per second: a finger held still loses its velocity

} // namespace

int ScrollSnap::pageCount() const {
    return content ? content->childCount() : 0;
}

int ScrollSnap::ClampPage(int page) const {
    return Clamp(page, 0, std::max(0, pageCount() - 1));
}

float ScrollSnap::position() const {
    return pageSpacing > 0.0f ? offset_ / pageSpacing : 0.0f;
}

int ScrollSnap::nearestPage() const {
    return ClampPage(static_cast<int>(std::lround(position())));
}

void ScrollSnap::SetStartingPage(int page) {
    target_ = centred_ = ClampPage(page);
    offset_ = target_ * pageSpacing;
    snapping_ = false;
    PlacePages();
}

void ScrollSnap::GoToPage(int page) {
    target_ = ClampPage(page);
    snapping_ = true;
}

void ScrollSnap::Start() {
    PlacePages();
    onPanelCentered.Invoke(centred_, centred_);
}

// ----- dragging -----

float ScrollSnap::LocalX(const PointerEventData& e) const {
    return node().InverseTransformPoint(Vector3(e.position)).x;
}

float ScrollSnap::RubberOffset(float offset) const {
    const float last = std::max(0, pageCount() - 1) * pageSpacing;
    if (offset < 0.0f) return offset * kRubber;
    if (offset > last) return last + (offset - last) * kRubber;
    return offset;
}

void ScrollSnap::OnInitializePotentialDrag(PointerEventData& e) {
    (void)e;
    velocity_ = 0.0f;
}

void ScrollSnap::OnBeginDrag(PointerEventData& e) {
    if (pageCount() == 0) return;
    dragging_ = true;
    snapping_ = false;
    dragStartX_ = LocalX(e);
    // Undo the rubber so a drag that starts while the pages spring back does not jump.
    const float last = std::max(0, pageCount() - 1) * pageSpacing;
    dragStartOffset_ =
        offset_ < 0.0f ? offset_ / kRubber : (offset_ > last ? last + (offset_ - last) / kRubber : offset_);
    dragStartPage_ = nearestPage();
    velocity_ = 0.0f;
}

void ScrollSnap::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    const float before = offset_;
    // Pages follow the finger: moving it right shows the pages on the left.
    offset_ = RubberOffset(dragStartOffset_ - (LocalX(e) - dragStartX_));
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0.0f) {
        const float instant = (offset_ - before) / dt;
        velocity_ = Lerp(velocity_, instant, std::min(1.0f, dt * kVelocityFollow));
    }
    movedThisFrame_ = true;
    PlacePages();
}

int ScrollSnap::ReleaseTarget() const {
    if (pageSpacing <= 0.0f) return centred_;
    int page = static_cast<int>(std::lround((offset_ + velocity_ * projectionTime) / pageSpacing));
    // A flick that would fall back onto the page it started from still turns one page.
    if (std::abs(velocity_) > swipeVelocity && page == dragStartPage_) page += velocity_ > 0.0f ? 1 : -1;
    return ClampPage(page);
}

void ScrollSnap::OnEndDrag(PointerEventData& e) {
    (void)e;
    if (!dragging_) return;
    dragging_ = false;
    GoToPage(ReleaseTarget());
    velocity_ = 0.0f;
}

// ----- taps -----

int ScrollSnap::PageUnder(Vector2 screenPoint) const {
    for (int i = 0; i < pageCount(); ++i) {
        const Node* page = content->GetChild(i);
        if (!page->activeInHierarchy()) continue;
        if (page->rect().Contains(page->InverseTransformPoint(Vector3(screenPoint)).xy())) return i;
    }
    return -1;
}

void ScrollSnap::OnPointerClick(PointerEventData& e) {
    const int page = PageUnder(e.position);
    if (page >= 0 && page != target_) GoToPage(page);
}

// ----- per frame -----

void ScrollSnap::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (dragging_) {
        if (!movedThisFrame_) velocity_ *= std::exp(-kHoldDecay * dt);
        movedThisFrame_ = false;
        return;
    }
    if (!snapping_) return;
    const float goal = target_ * pageSpacing;
    const float distance = goal - offset_;
    const float step = std::max(std::abs(distance) * (1.0f - std::exp(-snapSharpness * dt)), kMinSnapSpeed * dt);
    if (std::abs(distance) <= std::max(step, kArriveDistance)) {
        Arrive();
        return;
    }
    offset_ += distance > 0.0f ? step : -step;
}

void ScrollSnap::Arrive() {
    offset_ = target_ * pageSpacing;
    snapping_ = false;
    const int previous = centred_;
    centred_ = target_;
    PlacePages();
    onPanelCentered.Invoke(centred_, previous);
}

void ScrollSnap::LateUpdate() {
    PlacePages();
}

void ScrollSnap::PlacePages() {
    if (!content) return;
    content->SetAnchoredPosition({-offset_, content->anchoredPosition().y});
    for (int i = 0; i < pageCount(); ++i) {
        Node* page = content->GetChild(i);
        const float along = i * pageSpacing;
        page->SetAnchoredPosition({along, page->anchoredPosition().y});
        if (sidePageScale == 1.0f || pageSpacing <= 0.0f) continue;
        const float away = std::min(1.0f, std::abs(along - offset_) / pageSpacing);
        const float scale = Lerp(1.0f, sidePageScale, away);
        page->SetLocalScale({scale, scale, 1.0f});
    }
}

} // namespace platform
