#pragma once
// NameTagsOnFirstVisit: shows the names of a screen's buttons for a few seconds the first time a
// player opens that screen, and remembers in a preference that they were shown, so later visits
// (after a restart too) stay uncluttered; a long press still shows any one of them.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellamo {

class ButtonNameTag;

class NameTagsOnFirstVisit : public platform::Component {
public:
    // ----- scene data -----
    /// The names shown together.
    std::vector<platform::Ref<ButtonNameTag>> tags;
    /// The preference that says they were shown (1 once they were).
    std::string prefKey;
    /// Seconds the names stay before they fade.
    float seconds = 5.0f;

protected:
    void Start() override;
};

} // namespace pellamo
