/*
 * Keeps the pills in step with the stored text size: Choose() writes it, and OnChanged leads back
 * to Show(), whoever made the change.
 */
#include "access/TextScaleChooser.h"

#include "access/AccessibilitySettings.h"
#include "platform/core/Node.h"
#include "shell/MySounds.h"

namespace pellamo {

void TextScaleChooser::Awake() {
    Show();
    changed_ = AccessibilitySettings::OnChanged.Subscribe([this] { Show(); });
}

void TextScaleChooser::Choose(int percent) {
    if (percent == AccessibilitySettings::TextScale()) return;
    AccessibilitySettings::SetTextScale(percent);
    // Reads the size back, since SetTextScale() refuses one that isn't offered; then no sound
    // plays.
    if (percent == AccessibilitySettings::TextScale()) MySounds::PlayClip(std::string(), toggleSoundId, 1.0f);
}

void TextScaleChooser::Show() {
    const int chosen = AccessibilitySettings::TextScale();
    const auto& all = AccessibilitySettings::kTextScales;
    // Stops at the shorter list, and unset marks are skipped.
    for (size_t i = 0; i < marks.size() && i < all.size(); ++i)
        if (marks[i]) marks[i]->SetActive(all[i] == chosen);
}

void TextScaleChooser::DescribeState(nlohmann::ordered_json& node) const {
    node["textScale"] = AccessibilitySettings::TextScale();
}

} // namespace pellamo
