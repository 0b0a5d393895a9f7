#pragma once
// TextSizeRowLayout: the text-size row of the settings' accessibility card. At the normal size
// its caption stands beside the three pills; at a larger size the caption takes the row's whole
// width above the pills, the row and its card grow, and the settings' cards are stacked again,
// at once when the player picks a size.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace pellamo {

class SettingsColumnsLayout;

class TextSizeRowLayout : public platform::Component {
public:
    /// Scene data: the row's caption, its pills, and the card that holds the row last.
    platform::Ref<platform::Node> caption, card;
    std::vector<platform::Ref<platform::Node>> pills;
    /// Scene data: the card's height without this row, the row's normal height, the caption's
    /// right inset beside the pills, and the pills' height.
    float cardTop = 0, rowHeight = 150, besidePills = 0, pillHeight = 104;

    /// Lays the row out for the current text size.
    void Apply();

protected:
    void Awake() override;
    void Start() override { Apply(); }

private:
    platform::Subscription changed_;
};

} // namespace pellamo
