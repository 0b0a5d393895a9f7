#pragma once
// SetCreditsText: fills the text label of its node with the music credits, trimmed.

#include <string>

#include "platform/core/Component.h"

namespace pellamo {

class SetCreditsText : public platform::Component {
public:
    /// The music credits: MyMusic's text, or the "Music/CCInfo" resource before the first play
    /// loaded it; trimmed.
    static std::string CreditsText();

protected:
    void Start() override;
};

} // namespace pellamo
