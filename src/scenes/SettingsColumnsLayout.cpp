/*
 * Arranges settings cards in one or two columns, depending on the parent's width, and sizes its
 * own node to enclose them. Update repeats this only when that width changes, so showing, hiding
 * or resizing a card needs a call to Apply.
 */
#include "scenes/SettingsColumnsLayout.h"

#include <algorithm>

#include "platform/core/Node.h"

namespace pellamo {
namespace {
constexpr float kSideMargin = 50.0f;

float ViewWidth(const platform::Node& node) {
    return node.parent() ? node.parent()->rect().width : 0.0f;
}
} // namespace

bool SettingsColumnsLayout::TwoColumns(float width) {
    return width >= 2 * kMinTwoColumnWidth + 3 * kSideMargin;
}

// Inactive and missing cards take no space. The result is the top for the next card, so calls can
// be chained.
float SettingsColumnsLayout::Stack(std::vector<platform::Ref<platform::Node>>& cards, float x, float width,
                                   float top) const {
    for (auto& card : cards) {
        if (!card || !card->activeSelf()) continue;
        card->SetSizeDelta({width, card->sizeDelta().y});
        card->SetAnchoredPosition({x, -top});
        top += card->sizeDelta().y + gap;
    }
    return top;
}

void SettingsColumnsLayout::Apply() {
    const float viewWidth = ViewWidth(node());
    appliedWidth_ = viewWidth;
    float height = 0;
    float width = kCardWidth;
    if (TwoColumns(viewWidth)) {
        width = std::min(kCardWidth, (viewWidth - 3 * kSideMargin) / 2);
        // Columns 600 wide lie at -325 and 325, which leaves 50 between them.
        const float offset = (width + kSideMargin) / 2;
        float leftTop = Stack(left, -offset, width, gap), rightTop = Stack(right, offset, width, gap);
        for (auto& card : tail) {
            std::vector<platform::Ref<platform::Node>> one{card};
            // Each tail card joins the shorter column; a tie goes left.
            if (leftTop <= rightTop) leftTop = Stack(one, -offset, width, leftTop);
            else rightTop = Stack(one, offset, width, rightTop);
        }
        height = std::max(leftTop, rightTop);
        width = 2 * width + kSideMargin;
    } else {
        const float top = Stack(left, 0, width, gap);
        height = Stack(tail, 0, width, Stack(right, 0, width, top));
    }
    node().SetSizeDelta({width + 40, height + 40});
}

void SettingsColumnsLayout::Update() {
    if (ViewWidth(node()) != appliedWidth_) Apply();
}

} // namespace pellamo
