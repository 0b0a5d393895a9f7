#pragma once
// AdMan: the ad schedule's base. The first scheduler created becomes the shared instance and
// survives scene changes (its node is a root); any later one removes itself. Notifications from
// the game reach the instance's OnNotify; without one they are logged and dropped.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/AdNotification.h"

namespace pellamo {

class AdMan : public platform::Component {
public:
    /// Hands `notification` to the instance's OnNotify, or logs that there is none.
    static void Notify(AdNotification notification);
    /// The single scheduler, or empty.
    static platform::Ref<AdMan> instance();

protected:
    /// This game's handling of one notification.
    virtual void OnNotify(AdNotification notification) = 0;
    void Awake() override;
    void OnDestroy() override;
};

} // namespace pellamo
