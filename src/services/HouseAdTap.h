#pragma once
// HouseAdTap: runs an action when its house-advert element is clicked.

#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace pellamo {

class HouseAdTap : public platform::Component, public platform::IPointerClickHandler {
public:
    /// Run on each click.
    std::function<void()> action;

    void OnPointerClick(platform::PointerEventData& e) override {
        (void)e;
        if (action) action();
    }
};

} // namespace pellamo
