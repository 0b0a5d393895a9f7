#include "board/SharedBoard.h"

#include "platform/core/ProcessState.h"

namespace pellamo {
namespace {
std::optional<SharedBoardCut>& Store() {
    static std::optional<SharedBoardCut> cut;
    static const bool registered = [] {
        platform::RegisterProcessStateReset([] { Store().reset(); });
        return true;
    }();
    (void)registered;
    return cut;
}
} // namespace

const std::optional<SharedBoardCut>& SharedBoard::Current() {
    return Store();
}

void SharedBoard::Set(std::optional<SharedBoardCut> cut) {
    Store() = cut;
}

} // namespace pellamo
