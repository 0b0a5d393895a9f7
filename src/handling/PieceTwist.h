#pragma once
// PieceTwist: a second finger twisting around the one that holds a piece turns the piece (or its
// group) a quarter each time the line between the fingers has turned 60° further, clockwise or
// anticlockwise as the fingers go. The board asks it every frame while it turns pieces.

#include "platform/core/Ref.h"

namespace pellamo {

class JigsawPuzzleControl;
class JigsawPuzzlePart;

class PieceTwist {
public:
    /// How far the fingers turn for one quarter turn of the piece, in degrees.
    static constexpr float kDegreesPerQuarter = 60.0f;

    /// Follows the fingers for this frame; answers whether a piece turned.
    bool Follow(JigsawPuzzleControl& board);

private:
    static JigsawPuzzlePart* HeldPiece(JigsawPuzzleControl& board);

    platform::Ref<JigsawPuzzlePart> piece_;
    float lastAngle_ = 0.0f; // of the line from the first finger to the second, at the last turn
};

} // namespace pellamo
