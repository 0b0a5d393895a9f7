#pragma once
// ShowPuzzleProgressInfo: the current puzzle's percentage as text and as its image's fill,
// filled in on the first frame.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
class UiImage;
} // namespace platform

namespace pellamo {

class ShowPuzzleProgressInfo : public platform::Component {
public:
    /// Scene data: the text (found on the node when not set).
    platform::Ref<platform::Text> text;
    /// Scene data: the filled image (found on the node when not set).
    platform::Ref<platform::UiImage> image;
    /// Text size of the percent sign.
    int sizePercentage = 30;

    /// "{progress}<size={sizePercentage}>%</size>".
    std::string ProgressText(int progress) const;
    /// Shows the current puzzle's progress now.
    void Refresh();

protected:
    void Start() override;
};

} // namespace pellamo
