#include "scenes/TextSizeRowLayout.h"

#include <algorithm>

#include "access/AccessibilitySettings.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextScale.h"
#include "scenes/SettingsColumnsLayout.h"

namespace pellamo {

void TextSizeRowLayout::Awake() {
    // The app sets the text size on the same event, first, so the caption measures at the new one.
    changed_ = AccessibilitySettings::OnChanged.Subscribe([this] { Apply(); });
}

void TextSizeRowLayout::Apply() {
    if (!caption || !card) return;
    const bool larger = platform::TextScale::Factor() > 1.0f;
    constexpr float kSideInset = 36.0f, kGap = 8.0f;
    float height = rowHeight;
    if (larger) {
        caption->SetOffsetMax({-kSideInset, 0});
        const auto* text = caption->GetComponent<platform::Text>();
        const float captionHeight = std::max(rowHeight - pillHeight, text ? text->preferredHeight() + 2 * kGap : 0.0f);
        height = captionHeight + pillHeight + kGap;
        caption->SetOffsetMin({caption->offsetMin().x, pillHeight + kGap});
    } else {
        caption->SetOffsetMin({caption->offsetMin().x, 0});
        caption->SetOffsetMax({-besidePills, 0});
    }
    for (auto& pill : pills) {
        if (!pill) continue;
        // Beside the caption the pills sit on the row's middle line; below it, at its foot.
        const platform::Vector2 anchor = larger ? platform::Vector2{1, 0} : platform::Vector2{1, 0.5f};
        pill->SetAnchorMin(anchor);
        pill->SetAnchorMax(anchor);
        pill->SetAnchoredPosition({pill->anchoredPosition().x, larger ? pillHeight / 2 + kGap / 2 : 0.0f});
    }
    node().SetSizeDelta({node().sizeDelta().x, height});
    card->SetSizeDelta({card->sizeDelta().x, cardTop + height});
    if (platform::Node* column = card->parent())
        if (auto* layout = column->GetComponent<SettingsColumnsLayout>()) layout->Apply();
}

} // namespace pellamo
