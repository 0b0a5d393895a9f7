#pragma once
// IDescribeState: game components that want the automation channel's `state` dump to carry more
// than their type name implement this next to Component (e.g. a puzzle piece adds its `piece`
// object). The dump calls it for every such component of every active node.

#include <nlohmann/json.hpp>

namespace pellamo {

class IDescribeState {
public:
    virtual ~IDescribeState() = default;
    /// Adds this component's fields to `node`, the JSON object of its node in the dump. Must not
    /// change the game.
    virtual void DescribeState(nlohmann::ordered_json& node) const = 0;
};

} // namespace pellamo
