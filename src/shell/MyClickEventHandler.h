#pragma once
// MyClickEventHandler: a plain control that runs its actions with a sound on a click (or on the
// press itself), ignoring triggers that come within `eventTimeout` seconds of real time of the
// last accepted one. Only the primary (left) button counts.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "shell/PressEventKind.h"

namespace pellamo {

class MyClickEventHandler : public platform::Component,
                            public platform::IPointerDownHandler,
                            public platform::IPointerClickHandler {
public:
    PressEventKind pressEventKind = PressEventKind::eventOnPointerClick;
    std::string clickSound;                     ///< the click's clip (empty: silent)
    float eventTimeout = 0.5f;                  ///< guard time in seconds of real time
    double startTime = -1.0e9;                  ///< real time of the last accepted trigger
    std::vector<std::function<void()>> onClick; ///< the bound actions, run in order

    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerClick(platform::PointerEventData& e) override;

private:
    void Trigger(const platform::PointerEventData& e);
};

} // namespace pellamo
