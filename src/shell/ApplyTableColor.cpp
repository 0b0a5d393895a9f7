/*
 * Looks up the colours for the index in the settings and paints whichever graphics are set, at
 * creation and on each change event.
 */
#include "shell/ApplyTableColor.h"

#include "catalogue/AppSettings.h"
#include "platform/ui/Graphic.h"
#include "shell/TableColors.h"

namespace pellamo {

void ApplyTableColor::Awake() {
    Apply();
    changed_ = AppSettings::OnTableColorChanged.Subscribe([this] { Apply(); });
}

void ApplyTableColor::Apply() {
    // Kept so that DescribeState reports the index last painted.
    shown_ = AppSettings::TableColor();
    const TableColor& colour = TableColors::Get(shown_);
    if (table) table->color = colour.table;
    if (surround) surround->color = colour.surround;
}

void ApplyTableColor::DescribeState(nlohmann::ordered_json& node) const {
    node["tableColor"] = shown_;
}

} // namespace pellamo
