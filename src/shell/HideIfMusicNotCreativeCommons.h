#pragma once
// HideIfMusicNotCreativeCommons: hides its element when the music needs no credit (its credits
// text is "*").

#include "platform/core/Component.h"

namespace pellamo {

class HideIfMusicNotCreativeCommons : public platform::Component {
public:
    /// Whether the element is hidden now.
    static bool ShouldHide();

protected:
    void Start() override;
};

} // namespace pellamo
