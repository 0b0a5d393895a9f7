#include "scenes/PlaySceneLayout.h"

#include <algorithm>

#include "board/JigsawPuzzleControl.h"
#include "platform/core/Node.h"
#include "services/BannerAreaSpacer.h"

namespace pellamo {

bool PlaySceneLayout::IsPortrait(platform::Vector2 size) {
    return size.y >= size.x * 1.2f;
}

void PlaySceneLayout::Start() {
    Apply();
}

void PlaySceneLayout::Update() {
    if (node().rect().size() != applied_ || BannerAreaSpacer::CurrentHeight() != bannerApplied_) Apply();
}

void PlaySceneLayout::Apply() {
    applied_ = node().rect().size();
    // The banner's strip is taken off the bottom, so no piece or dock lies under the banner.
    bannerApplied_ = BannerAreaSpacer::CurrentHeight();
    const platform::Vector2 size{applied_.x, applied_.y - bannerApplied_};
    const float bottom = kMargin + bannerApplied_;
    if (!boardViewport || !dockArea) return;
    platform::Node& view = *boardViewport;
    platform::Node& docks = *dockArea;
    const float m = kMargin;
    float side = 0.0f;
    if (IsPortrait(size)) {
        side = std::max(100.0f, std::min(size.x - 2 * m, size.y - kTopBar - kMinDockThickness - 2 * m));
        view.SetAnchorMin({0.5f, 1.0f});
        view.SetAnchorMax({0.5f, 1.0f});
        view.SetPivot({0.5f, 0.5f});
        view.SetAnchoredPosition({0.0f, -kTopBar - side * 0.5f});
        docks.SetAnchorMin({0.0f, 0.0f});
        docks.SetAnchorMax({1.0f, 1.0f});
        docks.SetOffsetMin({m, bottom});
        docks.SetOffsetMax({-m, -(kTopBar + side + m)});
    } else {
        side = std::max(100.0f, std::min(size.y - kTopBar - m, size.x * 0.6f));
        view.SetAnchorMin({0.0f, 1.0f});
        view.SetAnchorMax({0.0f, 1.0f});
        view.SetPivot({0.5f, 0.5f});
        view.SetAnchoredPosition({m + side * 0.5f, -kTopBar - side * 0.5f});
        docks.SetAnchorMin({0.0f, 0.0f});
        docks.SetAnchorMax({1.0f, 1.0f});
        docks.SetOffsetMin({side + 2 * m, bottom});
        docks.SetOffsetMax({-m, -kTopBar});
    }
    view.SetSizeDelta({side, side});
    if (largeButtonArea) {
        largeButtonArea->SetAnchorMin(docks.anchorMin());
        largeButtonArea->SetAnchorMax(docks.anchorMax());
        largeButtonArea->SetOffsetMin(docks.offsetMin());
        largeButtonArea->SetOffsetMax(docks.offsetMax());
    }
    // The board keeps its design size, so cell sizes and saved positions never change with the
    // screen; its scale fits it into the viewport (the zoom controller refits it when it sees
    // the viewport change).
    if (board && !zoom) {
        board->SetScale(side / kBoardSize);
        board->node().SetAnchoredPosition({side * 0.5f, -side * 0.5f});
    }
}

} // namespace pellamo
