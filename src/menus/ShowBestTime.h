#pragma once
// ShowBestTime: on the difficulty screen, the best play time of the current puzzle at the size
// the screen shows (a started or finished puzzle's own size, else the size chosen for new
// boards), as "Best: 03:12"; hidden when the puzzle was never finished at that size. It follows
// the size strip as the player moves it.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shell/IDescribeState.h"
#include "shell/LangCode.h"

namespace platform {
class Text;
}

namespace pellamo {

class ShowBestTime : public platform::Component, public IDescribeState {
public:
    /// The text that shows the time (scene data).
    platform::Ref<platform::Text> text;
    /// Shown only while there is a best time (the text's node when unset).
    platform::Ref<platform::Node> shownPart;

    /// The best seconds for the puzzle and size shown now, if any.
    static std::optional<int> Current();
    /// Adds "bestTime": the seconds shown, or null.
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::optional<int> shown_;
    bool applied_ = false;
    LangCode language_{};
};

} // namespace pellamo
