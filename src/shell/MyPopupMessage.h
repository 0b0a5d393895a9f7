#pragma once
// MyPopupMessage: a label inside a popup that shows the message the popup was opened with.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace pellamo {

class MyPopup;

class MyPopupMessage : public platform::Component {
public:
    platform::Ref<MyPopup> myPopup;     ///< empty: the nearest popup above this node
    platform::Ref<platform::Text> text; ///< empty: the Text on this node

    /// Shows the popup's current message.
    void UpdateMessage();

protected:
    void Start() override;
};

} // namespace pellamo
