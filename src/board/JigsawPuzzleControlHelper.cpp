/*
 * Forwards play and replay requests to the current board, looked up at each call, and does nothing
 * when there is none.
 */
#include "board/JigsawPuzzleControlHelper.h"

#include "board/JigsawPuzzleControl.h"

namespace pellamo {

void JigsawPuzzleControlHelper::PlayCurrentPuzzle() {
    if (JigsawPuzzleControl* board = JigsawPuzzleControl::Instance()) board->PlayCurrentPuzzle();
}

void JigsawPuzzleControlHelper::RePlayCurrentPuzzle() {
    if (JigsawPuzzleControl* board = JigsawPuzzleControl::Instance()) board->RePlayCurrentPuzzle();
}

} // namespace pellamo
