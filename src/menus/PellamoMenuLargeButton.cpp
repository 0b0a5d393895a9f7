/*
 * Keeps one view button in step with the menu. Start subscribes to the menu's change event and
 * then calls OnMenuChanged itself, since the view already showing may raise no further event.
 */
#include "menus/PellamoMenuLargeButton.h"

#include "menus/PellamoMenuControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "shell/MySounds.h"

namespace pellamo {

void PellamoMenuLargeButton::Start() {
    button_ = GetComponent<platform::Button>();
    if (button_) clicked_ = button_->onClick.Subscribe([this] { OnClick(); });
    menu_ = PellamoMenuControl::instance();
    if (menu_) menuChanged_ = menu_->onMenuChanged.Subscribe([this] { OnMenuChanged(); });
    OnMenuChanged();
}

void PellamoMenuLargeButton::OnClick() {
    // The tint does not change here; selected_ follows once the menu raises onMenuChanged, so a
    // click alone never marks the button.
    if (menu_) menu_->OnLargeButtonPressed(menuState);
    if (!soundId.empty()) MySounds::PlayClip("", soundId, 1.0f);
}

void PellamoMenuLargeButton::OnMenuChanged() {
    selected_ = menuState == PellamoMenuControl::menuState();
    if (selectedBackground) selectedBackground->node().SetActive(selected_);
    const platform::Color tint = selected_ ? selectedColor : normalColor;
    if (icon) icon->color = tint;
    if (caption) caption->color = tint;
}

} // namespace pellamo
