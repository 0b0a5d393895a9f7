#pragma once
// RootResizeEvent: like ResizeEvent, for elements other than the UI root that want to tell
// listeners their own size changed.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace pellamo {

class RootResizeEvent : public platform::Component {
public:
    /// Raised after the element's rectangle changed size.
    platform::Event<> onRootResize;

    void OnRectTransformDimensionsChange() override { onRootResize.Invoke(); }
};

} // namespace pellamo
