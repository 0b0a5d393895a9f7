#pragma once
// ShowPuzzleTime: the current puzzle's play time ("07:05", or "1:02:09" from an hour on),
// filled in on the first frame.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace pellamo {

class ShowPuzzleTime : public platform::Component {
public:
    /// Scene data: the text (found on the node when not set).
    platform::Ref<platform::Text> text;

    /// `seconds` made whole (ties to even) as "MM:SS" below an hour, else "H:MM:SS"; negative
    /// times show as 00:00.
    static std::string FormatTime(double seconds);

protected:
    void Start() override;
};

} // namespace pellamo
