#pragma once
// MyButtonState: switches a button between its enabled and disabled look and, with it, whether
// its tween button reacts to the pointer. On its first frame it applies `buttonEnabledOnStart`.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace platform {
class UiImage;
}

namespace pellamo {

class MyTweenButton;

class MyButtonState : public platform::Component {
public:
    bool buttonEnabledOnStart = true;
    platform::Ref<platform::UiImage> buttonImage; ///< shows imageEnabled or imageDisabled (may be empty)
    platform::Sprite imageEnabled;
    platform::Sprite imageDisabled;
    platform::Ref<MyTweenButton> myTweenButton; ///< switched with the state (may be empty)
    bool isButtonEnabled = true;

    /// The state last applied.
    bool IsButtonEnabled() const { return isButtonEnabled; }
    /// Same as EnaDisable(enable).
    void SetIsButtonEnabled(bool enable) { EnaDisable(enable); }
    /// Stores `enable`, shows the matching picture and enables or disables the tween button.
    void EnaDisable(bool enable);

protected:
    void Start() override;
};

} // namespace pellamo
