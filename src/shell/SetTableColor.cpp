/*
 * Keeps the swatch marks and the label in step with the stored table colour. Choose does not
 * redraw; Show runs from the colour and language events and rereads the setting each time.
 */
#include "shell/SetTableColor.h"

#include "catalogue/AppSettings.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "shell/MyLang.h"
#include "shell/MyLocalization.h"
#include "shell/MySounds.h"
#include "shell/TableColors.h"

namespace pellamo {

void SetTableColor::Awake() {
    Show();
    changed_ = AppSettings::OnTableColorChanged.Subscribe([this] { Show(); });
    languageChanged_ = MyLocalization::Instance().OnLanguageChanged().Subscribe([this] { Show(); });
}

void SetTableColor::Choose(int index) {
    if (index == AppSettings::TableColor()) return;
    AppSettings::SetTableColor(index);
    // The setting is read back, so an index it ignored plays no sound.
    if (index == AppSettings::TableColor()) MySounds::PlayClip(std::string(), toggleSoundId, 1.0f);
}

void SetTableColor::Show() {
    const int chosen = AppSettings::TableColor();
    // With 2 chosen, marks[2] and ticks[2] are active and the others are not; empty references are
    // skipped.
    for (auto* list : {&marks, &ticks})
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i]) (*list)[i]->SetActive(static_cast<int>(i) == chosen);
    if (nameLabel) nameLabel->SetText(MyLang::Get(TableColors::Get(chosen).token));
}

void SetTableColor::DescribeState(nlohmann::ordered_json& node) const {
    node["tableColor"] = AppSettings::TableColor();
}

} // namespace pellamo
