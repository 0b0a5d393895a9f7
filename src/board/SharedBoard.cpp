/*
 * Holds one optional cut per process; Current returns a reference to the store itself, so a later
 * Set shows through it.
 */
#include "board/SharedBoard.h"

#include "platform/core/ProcessLocal.h"

namespace pellamo {
namespace {
std::optional<SharedBoardCut>& Store() {
    static platform::ProcessLocal<std::optional<SharedBoardCut>> cut;
    return *cut;
}
} // namespace

const std::optional<SharedBoardCut>& SharedBoard::Current() {
    return Store();
}

void SharedBoard::Set(std::optional<SharedBoardCut> cut) {
    Store() = cut;
}

} // namespace pellamo
