#pragma once
// ShowPuzzlePiecesCount: the current puzzle's number of pieces (pieces per side squared, 0
// without a record), filled in on the first frame.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace pellamo {

class ShowPuzzlePiecesCount : public platform::Component {
public:
    /// Scene data: the text (found on the node when not set).
    platform::Ref<platform::Text> text;

    /// The count text for the current puzzle.
    static std::string PiecesText();

protected:
    void Start() override;
};

} // namespace pellamo
