#pragma once
// LinkEvent: what a tap on one link of a rich-text label does.

#include <functional>
#include <string>
#include <vector>

namespace pellamo {

struct LinkEvent {
    std::string linkID;                         ///< the id in <link="id">
    std::vector<std::function<void()>> onClick; ///< run in order on a tap
};

} // namespace pellamo
