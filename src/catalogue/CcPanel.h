#pragma once
// CcPanel: the picture's credit panel, shown at the end of a puzzle for Creative Commons
// pictures only. It hides itself when created.

#include "platform/core/Component.h"

namespace pellamo {

class CcPanel : public platform::Component {
public:
    /// Shows the panel exactly when the current puzzle's picture is Creative Commons, hides it
    /// otherwise; `delay` has no effect.
    void ShowCcInfo(float delay);
    /// Hides the panel.
    void Hide();

protected:
    void Awake() override;
};

} // namespace pellamo
