/*
 * Gives the node's layout element a preferred height that follows the node's width down to a fixed
 * minimum.
 */
#include "menus/PellamoPuzzleViewLayoutAdjust.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/ui/LayoutElement.h"

namespace pellamo {

void PellamoPuzzleViewLayoutAdjust::Awake() {
    element_ = GetComponent<platform::LayoutElement>();
    if (!element_) element_ = &node().AddComponent<platform::LayoutElement>();
    Adjust();
}

float PellamoPuzzleViewLayoutAdjust::PreferredHeight() const {
    // With the default minimum, width 1080 gives 1080 and width 700 gives 860.
    return std::max(node().rect().width, minPuzzleViewHeight);
}

void PellamoPuzzleViewLayoutAdjust::Adjust() {
    if (element_) element_->SetPreferredHeight(PreferredHeight());
}

} // namespace pellamo
