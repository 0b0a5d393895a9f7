#pragma once
// ClickAction: what a button of a code-built scene does when clicked (the scene data's "on click"
// list). It subscribes to the Button on its own element when created and holds the subscription,
// so the action goes away with the element.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace pellamo {

class ClickAction : public platform::Component {
public:
    /// Called on every click of the element's Button (set before the scene finishes building).
    std::function<void()> action;

protected:
    void Awake() override;

private:
    platform::Subscription subscription_;
};

} // namespace pellamo
