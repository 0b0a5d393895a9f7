/*
 * Runs once a frame: compares the address of the board's picture with the one last shown, and only
 * on a difference stores the new address and fetches the shared texture for the image element.
 */
#include "board/PuzzleHintPicture.h"

#include "board/JigsawPuzzleControl.h"
#include "board/PuzzlePictureTextures.h"
#include "platform/core/Node.h"
#include "platform/ui/RawImage.h"

namespace pellamo {

void PuzzleHintPicture::Awake() {
    if (!image) image = GetComponent<platform::RawImage>();
}

void PuzzleHintPicture::LateUpdate() {
    const JigsawPuzzleControl* board = puzzleControl.Get();
    if (!board || !image) return;
    const PuzzlePicture& picture = board->puzzleHintTexture();
    if (picture.get() == shown_) return;
    shown_ = picture.get();
    image->texture = PuzzlePictureTextures::For(picture);
}

} // namespace pellamo
