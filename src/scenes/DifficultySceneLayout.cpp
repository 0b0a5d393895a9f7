#include "scenes/DifficultySceneLayout.h"

#include <algorithm>

#include "menus/PellamoPuzzleViewLayoutAdjust.h"
#include "platform/core/Node.h"
#include "services/BannerAreaSpacer.h"

namespace pellamo {
namespace {

// Every part is anchored at the screen's centre; `centre` is its offset from there.
void Place(platform::Node* node, platform::Vector2 centre, platform::Vector2 size) {
    // Empty references end here, so callers need a test of their own only where they read from the
    // part first, as with the main button's width.
    if (!node) return;
    node->SetAnchorMin({0.5f, 0.5f});
    node->SetAnchorMax({0.5f, 0.5f});
    node->SetPivot({0.5f, 0.5f});
    node->SetAnchoredPosition(centre);
    node->SetSizeDelta(size);
}

} // namespace

bool DifficultySceneLayout::IsPortrait(platform::Vector2 size) {
    // At a height of 1000 the limit is a width of 1200: 1100 × 1000 still counts as portrait, 1300
    // × 1000 as landscape.
    return size.x <= size.y * 1.2f;
}

void DifficultySceneLayout::Start() {
    Apply();
}

void DifficultySceneLayout::Update() {
    const platform::Rect r = node().rect();
    if (r.width != applied_.x || r.height != applied_.y || BannerAreaSpacer::CurrentHeight() != bannerApplied_) Apply();
    else PlaceTogetherButton(); // the main button's width follows its caption
}

void DifficultySceneLayout::Apply() {
    const platform::Rect r = node().rect();
    applied_ = {r.width, r.height};
    // A banner's strip is taken off the bottom: the parts are laid out in the space above it.
    bannerApplied_ = BannerAreaSpacer::CurrentHeight();
    const platform::Vector2 size{applied_.x, applied_.y - bannerApplied_};
    if (IsPortrait(size)) ApplyPortrait(size);
    else ApplyLandscape(size);
    PlaceTogetherButton();
    for (platform::Node* part : {backButton.Get(), deleteButton.Get(), header.Get(), faceArea.Get(), mainButton.Get(),
                                 togetherButton.Get(), puzzleView ? &puzzleView->node() : nullptr})
        if (part) part->SetAnchoredPosition(part->anchoredPosition() + platform::Vector2{0, bannerApplied_ / 2});
}

// Right of the main button, at its height.
void DifficultySceneLayout::PlaceTogetherButton() {
    if (!togetherButton || !mainButton) return;
    const platform::Vector2 main = mainButton->anchoredPosition();
    const platform::Vector2 size = togetherButton->sizeDelta();
    const float right = node().rect().width / 2 - kMargin / 2 - size.x / 2;
    const float wanted = main.x + mainButton->sizeDelta().x / 2 + 30 + size.x / 2;
    // Without room beside it, the main button steps aside.
    if (wanted > right) mainButton->SetAnchoredPosition({main.x - (wanted - right), main.y});
    Place(togetherButton.Get(), {std::min(right, wanted), main.y}, size);
}

void DifficultySceneLayout::ApplyPortrait(platform::Vector2 size) {
    const float top = size.y / 2, bottom = -size.y / 2;
    const float headerY = top - kMargin - kHeaderHeight / 2;
    Place(backButton.Get(), {-size.x / 2 + kMargin + kBackSize / 2, headerY}, {kBackSize, kBackSize});
    Place(deleteButton.Get(), {size.x / 2 - kMargin - kBackSize / 2, headerY}, {kBackSize, kBackSize});
    Place(header.Get(), {0, headerY}, {size.x - 2 * (kMargin + kBackSize + 20), kHeaderHeight});
    // Button and face stack up from the bottom. At a height of 1920: buttonY = -960 + 60 + 85 =
    // -815, faceY = -815 + 85 + 30 + 210 = -490, and the preview may start at -270.
    const float buttonY = bottom + kMargin * 1.5f + kButtonHeight / 2;
    if (mainButton) Place(mainButton.Get(), {0, buttonY}, {mainButton->sizeDelta().x, kButtonHeight});
    const float faceY = buttonY + kButtonHeight / 2 + 30 + kFaceHeight / 2;
    Place(faceArea.Get(), {0, faceY}, {size.x, kFaceHeight});
    // The preview takes what is left between the header and the face.
    const float viewTop = headerY - kHeaderHeight / 2 - 10;
    const float viewBottom = faceY + kFaceHeight / 2 + 10;
    if (!puzzleView) return;
    const float width = size.x - 2 * kMargin;
    // Placed at the full height first, so that the node already has its final width when
    // PreferredHeight is asked. The second call may only shorten it, keeping it centred in the
    // gap.
    Place(&puzzleView->node(), {0, (viewTop + viewBottom) / 2}, {width, viewTop - viewBottom});
    const float height = std::min(puzzleView->PreferredHeight(), viewTop - viewBottom);
    Place(&puzzleView->node(), {0, (viewTop + viewBottom) / 2}, {width, height});
}

void DifficultySceneLayout::ApplyLandscape(platform::Vector2 size) {
    const float left = -size.x / 2, right = size.x / 2, top = size.y / 2;
    Place(backButton.Get(), {left + kMargin + kBackSize / 2, top - kMargin - kBackSize / 2}, {kBackSize, kBackSize});
    Place(deleteButton.Get(), {left + kMargin + kBackSize / 2, top - kMargin - kBackSize * 1.5f - 30},
          {kBackSize, kBackSize});
    // The preview is a square beside the back button, leaving the column its minimum width.
    const float viewLeft = left + kMargin + kBackSize + 20;
    // For 1920 × 1080, viewLeft is -780 and the side is min(1000, 980) = 980, which leaves the
    // column exactly 680. The floor of 200 wins on small surfaces, and the column then gets less
    // than kMinColumnWidth.
    const float side =
        std::max(200.0f, std::min(size.y - 2 * kMargin, right - viewLeft - 2 * kMargin - kMinColumnWidth));
    if (puzzleView) Place(&puzzleView->node(), {viewLeft + side / 2, 0}, {side, side});
    const float columnLeft = viewLeft + side + kMargin;
    const float columnWidth = right - kMargin - columnLeft;
    const float columnX = columnLeft + columnWidth / 2;
    // Header, face and button as one block centred on the column's height.
    const float block = kHeaderHeight + 40 + kFaceHeight + 40 + kButtonHeight;
    // The block is 810 high, so the header's centre is at 405 - 70 = 335, the face's at 15 and the
    // button's at -320, whose lower edge is -405.
    const float headerY = block / 2 - kHeaderHeight / 2;
    Place(header.Get(), {columnX, headerY}, {columnWidth, kHeaderHeight});
    const float faceY = headerY - kHeaderHeight / 2 - 40 - kFaceHeight / 2;
    Place(faceArea.Get(), {columnX, faceY}, {columnWidth, kFaceHeight});
    const float buttonY = faceY - kFaceHeight / 2 - 40 - kButtonHeight / 2;
    if (mainButton) Place(mainButton.Get(), {columnX, buttonY}, {mainButton->sizeDelta().x, kButtonHeight});
}

} // namespace pellamo
