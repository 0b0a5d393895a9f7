/*
 * Repaints the table, surround and rim from the two settings, once in Awake and again on either
 * change event.
 */
#include "shell/ApplyTableColor.h"

#include "access/AccessibilitySettings.h"
#include "catalogue/AppSettings.h"
#include "platform/core/Node.h"
#include "platform/ui/Graphic.h"
#include "shell/TableColors.h"

namespace pellamo {

void ApplyTableColor::Awake() {
    Apply();
    changed_ = AppSettings::OnTableColorChanged.Subscribe([this] { Apply(); });
    accessChanged_ = AccessibilitySettings::OnChanged.Subscribe([this] { Apply(); });
}

void ApplyTableColor::Apply() {
    // The index is kept even when high contrast overrides its colours, so the state dump still
    // reports the chosen table colour.
    shown_ = AppSettings::TableColor();
    const TableColor& colour = TableColors::Get(shown_);
    contrast_ = AccessibilitySettings::HighContrast();
    if (table) table->color = contrast_ ? kContrastTable : colour.table;
    if (surround) surround->color = contrast_ ? kContrastSurround : colour.surround;
    if (frame) frame->SetActive(contrast_);
}

void ApplyTableColor::DescribeState(nlohmann::ordered_json& node) const {
    node["tableColor"] = shown_;
    node["highContrast"] = contrast_;
}

} // namespace pellamo
