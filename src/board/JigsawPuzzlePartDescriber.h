#pragma once
// JigsawPuzzlePartDescriber: adds a piece's `piece` object to the automation channel's state dump:
// its grid cell, state, group, whether it has a dock, and the screen points (window pixels, origin
// top-left) of its centre now and of its home cell, so a script can drag each piece home.

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "shell/IDescribeState.h"

namespace pellamo {

class JigsawPuzzlePartDescriber : public platform::Component, public IDescribeState {
public:
    /// Writes {"x","y","state","group","dock","center","home"} into node["piece"] when the node
    /// carries a piece; otherwise adds nothing.
    void DescribeState(nlohmann::ordered_json& node) const override;
};

} // namespace pellamo
