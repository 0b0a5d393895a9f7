/*
 * Places the button bar, its buttons and the scroll view for landscape or portrait, keeping them
 * above the banner area. Apply does all the placing from scratch; it runs at start, when the root
 * resizes and when LateUpdate sees a banner height other than the one last applied.
 */
#include "menus/PellamoMenuScreenLayout.h"

#include "platform/core/Node.h"
#include "services/BannerAreaSpacer.h"
#include "shell/AspectBlend.h"

namespace pellamo {
namespace {
constexpr float kGap = 16.0f;
} // namespace

void PellamoMenuScreenLayout::Start() {
    resize_ =
        AspectBlend::SubscribeRootResize(AspectBlend::FindRoot(node()), "PellamoMenuScreenLayout", [this] { Apply(); });
    Apply();
}

bool PellamoMenuScreenLayout::IsLandscape() {
    const platform::Vector2 size = AspectBlend::FindRoot(node()).rect().size();
    // A square screen counts as portrait.
    return size.x > size.y;
}

void PellamoMenuScreenLayout::LateUpdate() {
    if (BannerAreaSpacer::CurrentHeight() != bannerApplied_) Apply();
}

void PellamoMenuScreenLayout::Apply() {
    const bool landscape = IsLandscape();
    const float banner = bannerApplied_ = BannerAreaSpacer::CurrentHeight();
    if (bar) {
        bar->SetAnchorMin({0, 0});
        bar->SetAnchorMax(landscape ? platform::Vector2{0, 1} : platform::Vector2{1, 0});
        bar->SetPivot({0, 0});
        bar->SetAnchoredPosition({0, banner});
        // In landscape the bar is anchored to the full height, so its size is a difference from
        // the parent's. With a parent of 1000, a header of 100 and a banner of 60 it is 840 high,
        // from 60 up to 900.
        bar->SetSizeDelta(landscape ? platform::Vector2{columnWidth, -headerHeight - banner}
                                    : platform::Vector2{0, barHeight});
    }
    const float n = static_cast<float>(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        // Each button gets an equal share, and an empty entry still keeps its slot. The second of
        // four spans 0.25 to 0.5 from the left, or 0.5 to 0.75 from the bottom in landscape.
        const float a = static_cast<float>(i) / n, b = static_cast<float>(i + 1) / n;
        // Landscape stacks them from the top; portrait puts them side by side from the left.
        buttons[i]->SetAnchorMin(landscape ? platform::Vector2{0, 1 - b} : platform::Vector2{a, 0});
        buttons[i]->SetAnchorMax(landscape ? platform::Vector2{1, 1 - a} : platform::Vector2{b, 1});
        // A gap between neighbours, so a press near the edge is never taken for the next one.
        buttons[i]->SetSizeDelta(landscape ? platform::Vector2{0, -kGap} : platform::Vector2{-kGap, 0});
        buttons[i]->SetAnchoredPosition({0, 0});
    }
    if (scrollView) {
        scrollView->SetOffsetMin(landscape ? platform::Vector2{columnWidth, banner}
                                           : platform::Vector2{0, barHeight + banner});
        scrollView->SetOffsetMax({0, -headerHeight});
    }
}

} // namespace pellamo
