#pragma once
// MyContinueButton: the screen's main button, a text with an optional icon beside it in a
// horizontal layout group; its width follows the text in the frame the text changes.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Graphic;
class Text;
} // namespace platform

namespace pellamo {

class MyContinueButton : public platform::Component {
public:
    /// Scene data: the button's label.
    platform::Ref<platform::Text> buttonText;
    /// Scene data: the icon beside the label.
    platform::Ref<platform::Graphic> buttonIcon;
    /// Shows `text`, shows the icon exactly when `showIcon`, and lays the button out again at
    /// once. Without a horizontal layout group among its children it logs an error.
    void SetText(const std::string& text, bool showIcon);
    /// The label's text ("" without a label).
    std::string text() const;
    /// Whether the icon shows.
    bool iconShown() const;
};

} // namespace pellamo
