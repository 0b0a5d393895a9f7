#pragma once
// BoardSceneSetup: the small play scene the board and handling tests and the save benchmark share.
// A 1080 × 1920 surface whose local space is the window's pixels; a 900 × 900 board centred at
// world (540, 1200) with its puzzle root and a hidden panel; when asked, a dock area 1080 × 500
// centred at world (540, 360) under the board; and the moving root last, so flying pieces draw
// over the docks. The board component is created with the scene, so its first frame starts the
// current puzzle. Header only: the benchmarks use it without the test framework.

#include <string>

#include "board/JigsawPuzzleControl.h"
#include "handling/JigsawDockManager.h"
#include "platform/core/Geometry.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "scenes/MusicAndSounds.h"
#include "scenes/PlaySceneParts.h"

namespace testsupport {

/// The parts of a built board scene a test reaches for; the scene owns them all.
struct BoardSceneNodes {
    platform::Node* surface = nullptr;
    platform::Node* boardNode = nullptr;
    pellamo::JigsawPuzzleControl* board = nullptr;
    /// The dock area and its manager; null when the scene was built without docks.
    platform::Node* dockArea = nullptr;
    pellamo::JigsawDockManager* docks = nullptr;
};

/// The play scene's own helper: a child anchored and pivoted at its parent's centre.
using pellamo::playscene::CentredChild;

/// Fills `scene` with the board scene; `withDocks` adds a dock manager over a strip under the board.
inline BoardSceneNodes BuildBoardScene(platform::Scene& scene, bool withDocks) {
    BoardSceneNodes built;
    platform::Node& surface = scene.CreateRoot("Surface");
    surface.SetPivot({0.5f, 0.5f});
    surface.SetSizeDelta({1080.0f, 1920.0f});
    surface.SetAnchoredPosition({540.0f, 960.0f});
    platform::Node& boardNode = CentredChild(surface, "Board", {900.0f, 900.0f}, {0.0f, 240.0f});
    platform::Node& puzzleRoot = CentredChild(boardNode, "PuzzleRoot", {900.0f, 900.0f});
    platform::Node& hidden = CentredChild(boardNode, "HiddenPanel", {10.0f, 10.0f});
    if (withDocks) built.dockArea = &CentredChild(surface, "DockArea", {1080.0f, 500.0f}, {0.0f, -600.0f});
    platform::Node& moving = CentredChild(surface, "MovingRoot", {900.0f, 900.0f});
    pellamo::JigsawPuzzleControl& board = boardNode.AddComponent<pellamo::JigsawPuzzleControl>();
    board.rootSurface = &surface;
    board.puzzleRootObj = &puzzleRoot;
    board.movingRoot = &moving;
    board.hiddenPanel = &hidden;
    if (withDocks) {
        built.docks = &built.dockArea->AddComponent<pellamo::JigsawDockManager>();
        built.docks->puzzleControl = &board;
        board.dockManager = built.docks;
    }
    built.surface = &surface;
    built.boardNode = &boardNode;
    built.board = &board;
    pellamo::AddMusicAndSounds(scene); // the theme sounds the pieces play
    return built;
}

} // namespace testsupport
