#pragma once
// ScrollSnap: a horizontal page control. The children of `content` are its pages, placed side by
// side `pageSpacing` apart (page 0 on the left); the control keeps one page at its centre. A drag
// moves the pages with the finger; on release they snap to the page nearest where the release
// velocity would carry them (a quick flick always moves at least one page). A tap on a side page
// brings it to the centre. Whenever a page comes to rest at the centre `onPanelCentered` is raised.
// Pages further from the centre may shrink (`sidePageScale`) so the centred one stands out.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class ScrollSnap : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerClickHandler {
public:
    /// The element holding the pages (a child of this element); its children are the pages.
    Ref<Node> content;
    /// Distance between the centres of neighbouring pages, in this element's units.
    float pageSpacing = 300.0f;
    /// How quickly a snap closes in on its page (per second; larger is quicker).
    float snapSharpness = 14.0f;
    /// Release speed (units per second) above which a swipe moves at least one page.
    float swipeVelocity = 500.0f;
    /// Seconds of the release velocity added to the position before picking the nearest page.
    float projectionTime = 0.1f;
    /// Scale of a page one spacing (or more) away from the centre; 1 leaves every page whole.
    float sidePageScale = 1.0f;
    /// Raised with (centred page, selected page) when a page comes to rest at the centre, and on
    /// the first frame for the start page. The selected page is the one that was centred before
    /// this move (the same as the centred one for the start page).
    Event<int, int> onPanelCentered;

    /// Number of pages (the content's children; 0 without content).
    int pageCount() const;
    /// The page now nearest the centre.
    int nearestPage() const;
    /// The page at the centre after the last completed move (the start page before any).
    int currentPage() const { return centred_; }
    /// The page the running snap is heading for (the current page when at rest).
    int targetPage() const { return target_; }
    /// True while a drag of the pages runs.
    bool dragging() const { return dragging_; }
    /// True while a snap is moving the pages.
    bool snapping() const { return snapping_; }
    /// The scroll position in pages (2.5 = halfway between pages 2 and 3).
    float position() const;
    /// Puts `page` (clamped to the pages) at the centre at once, without a notification; meant
    /// for the start page before the first frame.
    void SetStartingPage(int page);
    /// Slides to `page` (clamped); the notification follows when it arrives.
    void GoToPage(int page);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    int ClampPage(int page) const;
    float LocalX(const PointerEventData& e) const;
    float RubberOffset(float offset) const;
    int ReleaseTarget() const;
    int PageUnder(Vector2 screenPoint) const;
    void PlacePages();
    void Arrive();

    float offset_ = 0.0f;   // scroll position in units: page i is centred at i * pageSpacing
    float velocity_ = 0.0f; // units per second along the offset while dragging
    float dragStartOffset_ = 0.0f;
    float dragStartX_ = 0.0f;
    int dragStartPage_ = 0;
    bool movedThisFrame_ = false;
    int centred_ = 0;
    int target_ = 0;
    bool dragging_ = false;
    bool snapping_ = false;
};

} // namespace platform
