#pragma once
// ScrollViewZoom: the board viewport's zoom controller (one per play scene). Zoom level 1 fits
// the whole board into the viewport with a 2 % margin; the board's scale is the zoom level times
// the fit factor `zoomAdjustK`. Two fingers pinch around their midpoint, the wheel zooms around
// the pointer, a double tap zooms in to the largest zoom or back out. While a zoom animation
// runs the scroll view is off, so one-finger panning pauses.
//
// The content is anchored at the viewport's top-left corner; an anchored position of (half the
// viewport width, minus half its height) puts the content's pivot at the viewport's centre.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "shell/IDescribeState.h"

namespace platform {
class ScrollRect;
}

namespace pellamo {

class JigsawPuzzleControl;

class ScrollViewZoom : public platform::Component, public IDescribeState {
public:
    // ----- scene data -----
    /// The board viewport's scroll view; off while a zoom animation runs.
    platform::Ref<platform::ScrollRect> scrollRect;
    /// The scroll content: the board rectangle.
    platform::Ref<platform::Node> content;
    /// Covers the content exactly with its pivot at its centre; the content itself when unset.
    platform::Ref<platform::Node> contentPivotBase;
    /// The scale of a piece in a dock, which the largest zoom matches; the board's dock manager
    /// answers when unset.
    std::function<float()> dockPieceScale;

    float targetZoom = 1.0f;      ///< the zoom level being approached
    float zoomAdjustK = 1.0f;     ///< the content's scale at zoom level 1
    float zoomSpeedMouse = 0.1f;  ///< wheel sensitivity
    float zoomSpeedTouch = 10.0f; ///< pinch sensitivity
    float zoomDuration = 0.5f;    ///< seconds of one zoom animation
    float minZoom = 1.0f;         ///< the smallest zoom (the fitted board)
    float maxZoom = 2.0f;         ///< the largest zoom
    bool isZooming = false;       ///< a zoom or centring animation runs

    /// The controller that started last, or null.
    static ScrollViewZoom* instance();

    /// Starts or steers a zoom around `screenPoint` (world space) towards `targetZoom`.
    void ZoomContent(platform::Vector2 screenPoint, bool instant);
    /// Recomputes the fit factor from the viewport and content sizes and re-applies the zoom.
    void AdjustZoomK(bool instant);
    /// Recomputes `maxZoom` from the dock piece scale (1 until the puzzle is enabled).
    void SetMaxZoom();
    /// Animates back to zoom 1 with the content centred; the duration, or 0 when already there.
    float ResetScaleAndCenter(float duration, bool enableScrollView);
    /// A double tap at `screenPoint`: zooms in there, or back out to the whole board.
    void OnDoubleClickDetected(platform::Vector2 screenPoint);
    /// The board finished loading: new limit, panning allowed.
    void OnPuzzleLoaded();
    /// The screen changed shape: refit and new limit.
    void OnScreenAspectChanged();
    /// The zoom level shown now (the content's scale over the fit factor).
    float CurrentZoom() const;
    /// True when the world point lies inside the viewport.
    bool IsOverViewport(platform::Vector2 screenPoint) const;
    /// The wheel rule: one notch (`wheelDelta` 1) zooms by 2 × `zoomSpeedMouse` around the point.
    void HandleWheel(platform::Vector2 screenPoint, float wheelDelta);
    /// Adds `zoom`: {"level", "min", "max", "animating"}.
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Node& viewport() const;
    float DockPieceScale() const;
    platform::Sequence FirstFrame();
    platform::Sequence ZoomAnimation(platform::Vector2 centre, bool instant);
    platform::Sequence CenterAnimation(float duration, bool enableScrollView);
    void HandleMouseZoom();
    void HandlePinch();
    void HandleTrackpadPinch();
    void SetScrollEnabled(bool on);
    void SetContentScale(float zoom);
    void MovePivotKeepingPlace(platform::Vector2 pivot);
    platform::Vector2 CentredPosition() const;

    platform::Ref<JigsawPuzzleControl> puzzleControl_;
    platform::Subscription loadedSub_, resizeSub_;
    platform::Vector2 fittedViewport_{-1.0f, -1.0f};
    platform::SequenceHandle animation_{};
    bool centering_ = false;
    bool mouseMissingLogged_ = false;
    // The running animation's state (one at a time).
    float startZoom_ = 1.0f;
    float elapsed_ = 0.0f;
    platform::Vector2 zoomPosition_;
};

} // namespace pellamo
