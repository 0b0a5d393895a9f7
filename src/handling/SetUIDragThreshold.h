#pragma once
// SetUIDragThreshold: on the scene's first frame, raises the input layer's drag threshold in
// proportion to the screen density, so a drag needs the same physical distance on dense screens.

#include "platform/core/Component.h"

namespace pellamo {

class SetUIDragThreshold : public platform::Component {
public:
    /// The threshold for a screen of `dpi` given the current one: max(current, ⌊dpi × current ÷ 160⌋).
    static int ThresholdFor(float dpi, int current);
    /// The threshold at 160 dpi, which every scene scales from: the input layer outlives scenes,
    /// so scaling what it holds would grow the threshold with each scene load.
    static constexpr int kBaseThreshold = 10;

protected:
    /// Applies ThresholdFor(Screen::dpi(), kBaseThreshold) and logs "* DPI: {dpi}, Set Drag Threshold: {new}".
    void Start() override;
};

} // namespace pellamo
