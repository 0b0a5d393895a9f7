#pragma once
// The group template: the element a new piece group is made from (the board's
// `puzzleGroupTemplate`), with its shadow layer and the template of one member's shadow copy.

#include "board/JigsawPuzzleControl.h"
#include "handling/JigsawPuzzleGroup.h"

namespace pellamo {

/// The standard group: an element anchored at its parent's centre carrying the group, an opacity
/// group (for hit blocking while dragged) and a "Shadows" layer as its first child; shadow copies
/// are PuzzleShadowCopyTemplate elements.
JigsawPuzzleControl::GroupTemplate PuzzleGroupTemplate();

/// One member's shadow copy: an element centred on its parent with a piece image graphic (the
/// group points it at the member and tints it black) and its own soft-shadow effect.
JigsawPuzzleGroup::ShadowCopyTemplate PuzzleShadowCopyTemplate();

} // namespace pellamo
