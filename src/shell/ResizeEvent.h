#pragma once
// ResizeEvent: placed on a UI root; raises `onResize` whenever the size of its own element changes
// (after the layout pass). The aspect components re-apply themselves on it.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace pellamo {

class ResizeEvent : public platform::Component {
public:
    /// Raised after the element's rectangle changed size.
    platform::Event<> onResize;

    void OnRectTransformDimensionsChange() override { onResize.Invoke(); }
};

} // namespace pellamo
