#pragma once
// ResizeNotifier: raises `onResize` after layout whenever its node's rectangle changed size, so
// layout-dependent game components (aspect scalers, fitters) can follow. Game components may
// also override Component::OnRectTransformDimensionsChange directly.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {

class ResizeNotifier : public Component {
public:
    /// Raised after the layout pass with the node's new size.
    Event<Vector2> onResize;

    void OnRectTransformDimensionsChange() override;
};

} // namespace platform
