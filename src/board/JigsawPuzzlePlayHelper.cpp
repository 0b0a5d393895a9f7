/*
 * Forwards play, next and replay requests to the board instance that Start looks up once. A
 * request made before Start, or when no board was found, is still logged but goes no further.
 */
#include "board/JigsawPuzzlePlayHelper.h"

#include "board/JigsawPuzzleControl.h"
#include "platform/core/Log.h"

namespace pellamo {

void JigsawPuzzlePlayHelper::Start() {
    board_ = JigsawPuzzleControl::Instance();
}

void JigsawPuzzlePlayHelper::PlayCurrentPuzzle() {
    platform::Log::Info("*** PlayCurrentPuzzle()");
    if (board_) board_->PlayCurrentPuzzle();
}

void JigsawPuzzlePlayHelper::PlayNextPuzzle(bool infinite) {
    platform::Log::Info("*** PlayNextPuzzle()");
    if (board_) board_->PlayNextPuzzle(infinite);
}

void JigsawPuzzlePlayHelper::RePlayCurrentPuzzle() {
    platform::Log::Info("*** RePlayCurrentPuzzle()");
    if (board_) board_->RePlayCurrentPuzzle();
}

} // namespace pellamo
