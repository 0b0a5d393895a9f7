#pragma once
// ContentSizeFitter: sizes its own node to the min or preferred size of its content (what its
// layout group or text reports), per axis.

#include "platform/core/Component.h"
#include "platform/ui/LayoutElementSource.h"

namespace platform {

class ContentSizeFitter : public Component, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Asks for a layout rebuild (after changing a fit mode).
    void SetDirty();
    void SetLayout(int axis) override;

protected:
    void OnEnable() override;
};

} // namespace platform
