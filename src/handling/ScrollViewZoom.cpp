/*
 * Turns wheel, touch, trackpad and double-tap input into one target zoom level and eases the
 * content's scale and position towards it. The input handlers change targetZoom and call
 * ZoomContent, which starts ZoomAnimation or steers the one already running through startZoom_,
 * elapsed_ and zoomPosition_. Going back to the whole board normally runs CenterAnimation instead,
 * and animation_ holds whichever of the two is active. Levels mean something only once AdjustZoomK
 * has found the fit factor, so FirstFrame does that before it subscribes to the resize and load
 * events.
 */
#include "handling/ScrollViewZoom.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "access/AccessibilitySettings.h"
#include "board/JigsawPuzzleControl.h"
#include "handling/JigsawDockManager.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/ScrollRect.h"
#include "shell/ResizeEvent.h"

namespace pellamo {
namespace {
using platform::Vector2;

ScrollViewZoom*& Current() {
    static ScrollViewZoom* current = nullptr;
    return current;
}

std::string Text(Vector2 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}

bool NearlyOne(float z) {
    // Near 1 the tolerance is 1e-6, about eight float steps, which absorbs the rounding of
    // dividing the scale by the fit factor.
    return std::fabs(z - 1.0f) <= 1e-6f * std::max(1.0f, std::fabs(z));
}
} // namespace

ScrollViewZoom* ScrollViewZoom::instance() {
    return Current();
}

platform::Node& ScrollViewZoom::viewport() const {
    return scrollRect && scrollRect->viewport ? *scrollRect->viewport : node();
}

void ScrollViewZoom::Awake() {
    Current() = this;
    // With both limits at 1 every clamp yields 1, so input cannot zoom until SetMaxZoom raises the
    // upper one.
    minZoom = 1.0f;
    maxZoom = 1.0f;
    platform::Input::SetMultiTouchEnabled(true);
}

void ScrollViewZoom::Start() {
    if (content) puzzleControl_ = content->GetComponent<JigsawPuzzleControl>();
    if (!puzzleControl_) platform::Log::Error("ScrollViewZoom: puzzleControl == null");
    StartSequence(FirstFrame());
}

float ScrollViewZoom::DockPieceScale() const {
    if (dockPieceScale) return dockPieceScale();
    return puzzleControl_ && puzzleControl_->dockManager ? puzzleControl_->dockManager->GetPuzzlePartScaleInDock()
                                                         : 1.0f;
}

platform::Sequence ScrollViewZoom::FirstFrame() {
    co_await platform::NextFrame();
    AdjustZoomK(true);
    if (auto* notifier = node().GetComponentInParent<ResizeEvent>())
        resizeSub_ = notifier->onResize.Subscribe([this] { OnScreenAspectChanged(); });
    if (puzzleControl_) loadedSub_ = puzzleControl_->onPuzzleLoaded.Subscribe([this] { OnPuzzleLoaded(); });
    else platform::Log::Error("ScrollViewZoom: puzzleControl == null");
}

void ScrollViewZoom::OnDestroy() {
    // Both callbacks capture this, so they must not outlive the component.
    loadedSub_ = {};
    resizeSub_ = {};
    // A newer controller may have registered itself already; its entry has to stay.
    if (Current() == this) Current() = nullptr;
}

// fittedViewport_ starts negative, which keeps the size check idle until the first successful fit.
// AdjustZoomK then stores the size it fitted, so one change leads to one refit.
void ScrollViewZoom::Update() {
    // The layout may resize the viewport without the surface changing (a new dock thickness).
    if (fittedViewport_.x >= 0.0f && viewport().rect().size() != fittedViewport_) OnScreenAspectChanged();
    HandleMouseZoom();
    HandlePinch();
}

// The tighter direction decides the fit: a 1000 x 600 viewport over 2000 x 1500 content gives
// ratios 0.5 and 0.4, so the factor is 0.98 * 0.4 = 0.392. An empty viewport or content leaves the
// previous factor in place.
void ScrollViewZoom::AdjustZoomK(bool instant) {
    if (!content) return;
    const Vector2 view = viewport().rect().size();
    const Vector2 size = content->rect().size();
    if (view.x <= 0.0f || view.y <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
    fittedViewport_ = view;
    zoomAdjustK = 0.98f * std::min(view.x / size.x, view.y / size.y);
    // The target level stays as it was. CurrentZoom now divides by the new factor, so a glide
    // starts from the scale on screen.
    ZoomContent(node().position().xy(), instant);
}

void ScrollViewZoom::SetMaxZoom() {
    maxZoom = 1.0f;
    // At the largest level the board's scale equals the dock scale: 0.8 in the dock with a fit
    // factor of 0.4 gives level 2. The floor of 1 keeps maxZoom from dropping below the minZoom
    // set in Awake, as std::clamp needs ordered bounds.
    if (puzzleControl_ && puzzleControl_->IsPuzzleEnabled() && zoomAdjustK > 0.0f)
        maxZoom = std::max(1.0f, DockPieceScale() / zoomAdjustK);
}

void ScrollViewZoom::OnPuzzleLoaded() {
    SetMaxZoom();
    SetScrollEnabled(true);
}

void ScrollViewZoom::OnScreenAspectChanged() {
    if (!node().activeInHierarchy()) return;
    // The refit comes first because SetMaxZoom divides by zoomAdjustK.
    AdjustZoomK(false);
    SetMaxZoom();
}

float ScrollViewZoom::CurrentZoom() const {
    return content && zoomAdjustK > 0.0f ? content->localScale().x / zoomAdjustK : 1.0f;
}

bool ScrollViewZoom::IsOverViewport(Vector2 screenPoint) const {
    const platform::Node& view = viewport();
    return view.activeInHierarchy() && view.rect().Contains(view.InverseTransformPoint(screenPoint).xy());
}

void ScrollViewZoom::HandleMouseZoom() {
    if (!platform::Input::mousePresent() || !scrollRect || !scrollRect->isActiveAndEnabled()) return;
    const Vector2 mouse = platform::Input::mousePosition();
    if (!std::isfinite(mouse.x) || !std::isfinite(mouse.y)) {
        // Once per absence: a pointer-less frame would otherwise log every frame.
        if (!mouseMissingLogged_) platform::Log::Warning("HandleMouseZoom(): Mouse position is not available");
        mouseMissingLogged_ = true;
        return;
    }
    mouseMissingLogged_ = false;
    HandleWheel(mouse, platform::Input::mouseScrollDelta().y);
}

void ScrollViewZoom::HandleWheel(Vector2 screenPoint, float wheelDelta) {
    if (wheelDelta == 0.0f || !IsOverViewport(screenPoint)) return;
    // Notches add to the target, not to the level shown, so quick ones accumulate while the
    // animation lags behind. At the default speed one notch takes 1.0 to 1.2, if the limit allows.
    targetZoom = std::clamp(targetZoom + 2.0f * wheelDelta * zoomSpeedMouse, minZoom, maxZoom);
    ZoomContent(screenPoint, false);
}

void ScrollViewZoom::HandlePinch() {
    if (platform::Input::touchCount() < 2) {
        HandleTrackpadPinch();
        return;
    }
    const platform::Touch& t1 = platform::Input::GetTouch(0);
    const platform::Touch& t2 = platform::Input::GetTouch(1);
    // Once an animation runs the pinch goes on wherever the fingers go.
    if (!isZooming && !(IsOverViewport(t1.position) && IsOverViewport(t2.position))) return;
    const Vector2 p1 = t1.position, p2 = t2.position;
    const float now = (p1 - p2).magnitude();
    // Subtracting each touch's delta gives last frame's finger distance. Fingers going from 200 to
    // 300 pixels apart on a 1000 pixel wide screen add 10 * 100 / 1000 = 1 level at the default
    // speed.
    const float before = ((p1 - t1.deltaPosition) - (p2 - t2.deltaPosition)).magnitude();
    const float width = static_cast<float>(std::max(1, platform::Screen::width()));
    targetZoom = std::clamp(targetZoom + zoomSpeedTouch * (now - before) / width, minZoom, maxZoom);
    const Vector2 mid = (p1 + p2) * 0.5f;
    std::ostringstream line;
    line << "pos1:" << Text(p1) << " pos2:" << Text(p2) << " midPoint:" << Text(mid) << " targetZoom:" << targetZoom;
    platform::Log::Info(line.str());
    ZoomContent(mid, false);
}

// A trackpad pinch spreads by a share of the pad, as two touches spread by a share of the
// screen's width: the same rate, around the pointer.
void ScrollViewZoom::HandleTrackpadPinch() {
    const float spread = platform::Input::pinchDelta();
    const Vector2 mouse = platform::Input::mousePosition();
    if (spread == 0.0f || !std::isfinite(mouse.x) || !std::isfinite(mouse.y)) return;
    if (!isZooming && !IsOverViewport(mouse)) return;
    targetZoom = std::clamp(targetZoom + zoomSpeedTouch * spread, minZoom, maxZoom);
    ZoomContent(mouse, false);
}

// Each call restarts the clock from the level shown now. If a zoom is running, its coroutine picks
// up the new members on its next step and keeps its pivot; `instant` then has no effect. A
// centring run cannot be steered this way and is stopped and replaced.
void ScrollViewZoom::ZoomContent(Vector2 centre, bool instant) {
    platform::Log::Info("ZoomContent(" + Text(centre) + "," + (instant ? "True" : "False") + ")");
    if (!content) return;
    startZoom_ = CurrentZoom();
    elapsed_ = 0.0f;
    // The anchored position (from the viewport's top-left) that puts the pivot under the centre.
    const platform::Node& view = viewport();
    const platform::Rect r = view.rect();
    const Vector2 local = view.InverseTransformPoint(centre).xy();
    // Measured from the top-left corner with y negative downwards: in a 1000 x 600 viewport the
    // middle becomes (500, -300), the same point CentredPosition returns.
    zoomPosition_ = {local.x - r.xMin(), local.y - r.yMax()};
    if (isZooming && !centering_) {
        content->SetAnchoredPosition(zoomPosition_);
        return;
    }
    if (animation_) StopSequence(animation_);
    animation_ = StartSequence(ZoomAnimation(centre, instant));
}

void ScrollViewZoom::MovePivotKeepingPlace(Vector2 pivot) {
    const Vector2 old = content->pivot();
    const Vector2 size = content->rect().size();
    const platform::Vector3 scale = content->localScale();
    content->SetPivot(pivot);
    content->SetAnchoredPosition(content->anchoredPosition() +
                                 Vector2{size.x * (pivot.x - old.x) * scale.x, size.y * (pivot.y - old.y) * scale.y});
}

void ScrollViewZoom::SetContentScale(float zoom) {
    const float s = zoom * zoomAdjustK;
    content->SetLocalScale({s, s, 1.0f});
}

void ScrollViewZoom::SetScrollEnabled(bool on) {
    if (scrollRect) scrollRect->SetEnabled(on);
}

Vector2 ScrollViewZoom::CentredPosition() const {
    const Vector2 view = viewport().rect().size();
    return {view.x * 0.5f, -view.y * 0.5f};
}

platform::Sequence ScrollViewZoom::ZoomAnimation(Vector2 centre, bool instant) {
    instant = instant || AccessibilitySettings::ReducedMotion(); // a jump, not a glide
    isZooming = true;
    // A centring run stopped halfway never reached its own reset of this flag.
    centering_ = false;
    SetScrollEnabled(false);
    const platform::Node& base = contentPivotBase ? *contentPivotBase : *content;
    const platform::Rect b = base.rect();
    const Vector2 p = base.InverseTransformPoint(centre).xy() - b.center();
    // Turns the offset from the base's centre into a pivot fraction: 200 to the right on a base
    // 1000 wide gives 0.7. The content then scales around the point under the fingers or pointer.
    if (b.width > 0.0f && b.height > 0.0f) MovePivotKeepingPlace({p.x / b.width + 0.5f, p.y / b.height + 0.5f});
    while (!instant && elapsed_ < zoomDuration) {
        elapsed_ += platform::Time::deltaTime();
        const float k = zoomDuration > 0.0f ? std::clamp(elapsed_ / zoomDuration, 0.0f, 1.0f) : 1.0f;
        SetContentScale(startZoom_ + (targetZoom - startZoom_) * k);
        content->SetAnchoredPosition(zoomPosition_);
        // The last step does not wait, so the closing lines run in the same frame.
        if (elapsed_ < zoomDuration) co_await platform::NextFrame();
    }
    // A jump skips the loop, which otherwise places the content.
    if (instant) content->SetAnchoredPosition(zoomPosition_);
    isZooming = false;
    SetScrollEnabled(true);
    SetContentScale(targetZoom);
    // This must follow the final scale, because the compensating shift is computed from it.
    // CenterAnimation relies on the middle pivot: it brings the pivot, not the board's middle, to
    // the viewport's centre.
    MovePivotKeepingPlace({0.5f, 0.5f});
    animation_ = {};
}

// At level 1 nothing is touched, neither the position nor the scroll view. Otherwise the result is
// the duration after AccessibilitySettings has adjusted it, which may differ from the argument.
float ScrollViewZoom::ResetScaleAndCenter(float duration, bool enableScrollView) {
    if (!content || NearlyOne(CurrentZoom())) return 0.0f;
    duration = AccessibilitySettings::Flight(duration);
    targetZoom = 1.0f;
    // A running zoom eases to the new target around its own centre.
    if (isZooming && !centering_) return duration;
    if (animation_) StopSequence(animation_);
    animation_ = StartSequence(CenterAnimation(duration, enableScrollView));
    return duration;
}

platform::Sequence ScrollViewZoom::CenterAnimation(float duration, bool enableScrollView) {
    isZooming = true;
    centering_ = true;
    SetScrollEnabled(false);
    // Start values are locals here, as this run is replaced and never steered. A duration of 0
    // skips the loop and jumps to the end state.
    const float start = CurrentZoom();
    const Vector2 from = content->anchoredPosition();
    const Vector2 to = CentredPosition();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += platform::Time::deltaTime();
        const float k = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        SetContentScale(start + (1.0f - start) * k);
        content->SetAnchoredPosition(from + (to - from) * k);
        if (elapsed < duration) co_await platform::NextFrame();
    }
    isZooming = false;
    centering_ = false;
    SetScrollEnabled(enableScrollView);
    SetContentScale(targetZoom);
    content->SetAnchoredPosition(to);
    animation_ = {};
}

void ScrollViewZoom::DescribeState(nlohmann::ordered_json& entry) const {
    auto round = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    entry["zoom"] = {
        {"level", round(CurrentZoom())}, {"min", round(minZoom)}, {"max", round(maxZoom)}, {"animating", isZooming}};
}

void ScrollViewZoom::OnDoubleClickDetected(Vector2 screenPoint) {
    // Panning switched off at rest (a finished puzzle) ignores taps; a running zoom has it off
    // only for its own sake and takes the tap.
    if (!scrollRect || (!isZooming && !scrollRect->enabled())) return;
    // Tests the target, not the level shown, so a second tap during a zoom in already turns back.
    // The small margin lets a target such as 1.005 count as zoomed out.
    if (targetZoom < 1.01f) {
        targetZoom = maxZoom;
        ZoomContent(screenPoint, false);
    } else {
        ResetScaleAndCenter(0.2f, true);
    }
}

} // namespace pellamo
