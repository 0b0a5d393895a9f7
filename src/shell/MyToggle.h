#pragma once
// MyToggle: shows one of two looks for the toggle on its node and plays the toggle sound when
// the player switches it. The first look is shown on its first frame, silently.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Toggle;
}

namespace pellamo {

class MyToggle : public platform::Component {
public:
    platform::Ref<platform::Node> isOnLook;  ///< shown while on (may be empty)
    platform::Ref<platform::Node> isOffLook; ///< shown while off (may be empty)
    std::string toggleSound;                 ///< clip (empty: the theme sound of toggleSoundId)
    std::string toggleSoundId;
    platform::Ref<platform::Toggle> toggle; ///< taken from this node on the first frame
    bool isInitialized = false;

protected:
    void Start() override;

private:
    void ShowLook(bool on);
    void OnToggleChanged(bool on);
    platform::Subscription changed_;
};

} // namespace pellamo
