#pragma once
// StateDump: the automation channel's picture of the running game as JSON: the scene, the window
// size and every active node with its path, name, screen rectangle (window pixels, origin
// top-left, [x, y, w, h]), component type names, the string a Text shows and whatever its components add through
// IDescribeState.

#include <nlohmann/json.hpp>

namespace platform {
class Node;
}

namespace pellamo {

class StateDump {
public:
    /// The whole answer of `state`: {"ok":true,"scene":...,"window":[w,h],"nodes":[...],"ads":{...},
    /// "dialogs":[...]}.
    static nlohmann::ordered_json Build();
    /// The adverts: {"banner": a banner on screen, "interstitialShowing": bool, "shown": interstitials shown}.
    static nlohmann::ordered_json Ads();
    /// The open dialogs, each {"name": the dialog's component name, "path": its node's path}.
    static nlohmann::ordered_json Dialogs();
    /// One node's entry.
    static nlohmann::ordered_json DescribeNode(const platform::Node& node);
    /// The node's path: the names from its root down, joined by '/'.
    static std::string PathOf(const platform::Node& node);
};

} // namespace pellamo
