#pragma once
// LinkEventHandler: makes the links of a rich-text label tappable. In every frame in which the
// primary pointer goes down it asks the label for the link under it and runs the actions bound to
// that link's id (a link without actions logs a warning naming the id).

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shell/LinkEvent.h"

namespace platform {
class Text;
}

namespace pellamo {

class LinkEventHandler : public platform::Component {
public:
    /// The label (found on the node at creation when not set).
    platform::Ref<platform::Text> richText;
    /// Scene data: the actions per link id; the first entry of a repeated id wins.
    std::vector<LinkEvent> linkEvents;

    /// Runs the actions bound to `linkID`, or warns when there are none.
    void OnLinkClicked(const std::string& linkID);

    void Awake() override;
    void Update() override;

private:
    std::map<std::string, std::vector<std::function<void()>>> actions_;
};

} // namespace pellamo
