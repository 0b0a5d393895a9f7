#pragma once
// The pieces of the play scene's element tree, built in code: small node helpers and the
// templates (builder functions) the board and the dock manager call to make pieces, dock
// controls and docks.

#include <string>

#include "board/JigsawPuzzleControl.h"
#include "handling/JigsawDockManager.h"
#include "handling/PuzzlePartDockControl.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"

namespace platform {
class Node;
}

namespace pellamo {

class PuzzleBoardLayerImage;
class PuzzlePieceTextures;

namespace playscene {

/// A child stretched over its whole parent.
platform::Node& StretchedChild(platform::Node& parent, const std::string& name);
/// A child anchored and pivoted at its parent's centre with the given size and offset.
platform::Node& CentredChild(platform::Node& parent, const std::string& name, platform::Vector2 size,
                             platform::Vector2 pos = {});
/// A plain coloured panel that takes no pointer input.
void AddPanel(platform::Node& node, platform::Color color);
/// A label of `text` in `fontSize`, centred, white, taking no pointer input.
void AddLabel(platform::Node& node, const std::string& text, int fontSize);

/// The piece template: a piece node with its drag handler and state describer, an image child
/// drawn from `textures` (skipped while `layer` draws it) carrying the piece's soft shadow, and a
/// hit-test child over its cell.
JigsawPuzzleControl::PartTemplate PieceTemplate(platform::Ref<PuzzlePieceTextures> textures,
                                                platform::Ref<PuzzleBoardLayerImage> layer);
/// The dock control template: a clipped horizontal scroll view whose content lines its docks
/// up left to right at their own sizes.
JigsawDockManager::DockControlTemplate DockControlTemplate();
/// The dock template: a transparent element that takes drops.
PuzzlePartDockControl::DockTemplate DockTemplate();

} // namespace playscene
} // namespace pellamo
