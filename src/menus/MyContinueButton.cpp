/*
 * Fills in the button: SetText sets label and icon first and then rebuilds the layout, which
 * therefore measures the new content, while text() and iconShown() read that state back.
 */
#include "menus/MyContinueButton.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"

namespace pellamo {

void MyContinueButton::SetText(const std::string& text, bool showIcon) {
    if (buttonText) buttonText->SetText(text);
    if (buttonIcon) buttonIcon->node().SetActive(showIcon);
    const auto groups = node().GetComponentsInChildren<platform::HorizontalLayoutGroup>(true);
    // Label and icon are already updated by now; only the immediate rebuild is skipped.
    if (groups.empty()) {
        platform::Log::Error("MyContinueButton: no HorizontalLayoutGroup under " + name());
        return;
    }
    // The width follows the new text now, not one frame later.
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(groups.front()->node());
}

std::string MyContinueButton::text() const {
    return buttonText ? buttonText->text() : std::string();
}

bool MyContinueButton::iconShown() const {
    return buttonIcon && buttonIcon->node().activeSelf();
}

} // namespace pellamo
