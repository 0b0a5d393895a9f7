#pragma once
// PellamoMenuLargeButton: one of the large view switches outside the grid. It shows as selected
// while its view is the menu's current one (updated when the menu raises onMenuChanged, after
// the fade-out) and switches the menu to its view when clicked.

#include <string>

#include "menus/MenuState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"

namespace platform {
class Button;
class Graphic;
} // namespace platform

namespace pellamo {

class PellamoMenuControl;

class PellamoMenuLargeButton : public platform::Component {
public:
    /// Scene data: the view this button selects.
    MenuState menuState = MenuState::Discover;
    /// Scene data: the theme sound played on every click (empty: none).
    std::string soundId;
    /// Scene data: the pill behind the button, filled while selected.
    platform::Ref<platform::Graphic> selectedBackground;
    /// Scene data: the icon and caption, tinted by the selected state.
    platform::Ref<platform::Graphic> icon;
    platform::Ref<platform::Graphic> caption;
    /// Scene data: the tints of the icon and caption, selected and not.
    platform::Color selectedColor = platform::Color::White();
    platform::Color normalColor{0.45f, 0.5f, 0.62f, 1.0f};

    /// True while the button shows as selected.
    bool isSelected() const { return selected_; }
    /// The button's action: switch the menu to its view, then play its own sound.
    void OnClick();
    /// Shows as selected exactly when its view is the menu's current view.
    void OnMenuChanged();

protected:
    void Start() override;

private:
    platform::Ref<platform::Button> button_;
    platform::Ref<PellamoMenuControl> menu_;
    platform::Subscription clicked_;
    platform::Subscription menuChanged_;
    bool selected_ = false;
};

} // namespace pellamo
