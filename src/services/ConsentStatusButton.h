#pragma once
// ConsentStatusButton: the entry to the consent's privacy options. With hideIfConsentNotNeeded it
// shows only when the consent flow says such an entry is required.

#include "platform/core/Component.h"

namespace pellamo {

class ConsentStatusButton : public platform::Component {
public:
    /// Scene data: hide the button when no privacy-options entry is required.
    bool hideIfConsentNotNeeded = true;

    /// Opens the privacy-options form.
    void ShowConsentStatusDialog();

protected:
    void Start() override;
};

} // namespace pellamo
