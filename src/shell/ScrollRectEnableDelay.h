#pragma once
// ScrollRectEnableDelay: keeps a scroll view still while its screen settles: on its first frame
// it schedules the scroll view to be enabled after `delay` seconds of game time.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class ScrollRect;
}

namespace pellamo {

class ScrollRectEnableDelay : public platform::Component {
public:
    float delay = 1.0f;                             ///< seconds of scaled time
    platform::Ref<platform::ScrollRect> scrollRect; ///< empty: the one on this node

protected:
    void Start() override;
};

} // namespace pellamo
