#pragma once
// BoardFixture: a small play-scene stand-in for board tests. A 1080 × 1920 surface whose local
// space is the window's pixels; a 900 × 900 board centred at (540, 1200) with its puzzle root, a
// moving root, a hidden panel and, when asked, a horizontal dock area under the board. The board
// component is created with the scene, so its first frame starts the current puzzle.

#include <gtest/gtest.h>

#include <string>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "catalogue/AppSettings.h"
#include "handling/JigsawDockManager.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/io/Paths.h"
#include "platform/io/Resources.h"
#include "support/TestWorld.h"

namespace boardtest {

using pellamo::JigsawPuzzleControl;
using pellamo::JigsawPuzzlePart;
using State = JigsawPuzzlePart::State;

struct BoardScene {
    platform::Node* surface = nullptr;
    platform::Node* boardNode = nullptr;
    JigsawPuzzleControl* board = nullptr;
    pellamo::JigsawDockManager* docks = nullptr;
};

inline platform::Node& CentredChild(platform::Node& parent, const std::string& name, platform::Vector2 size,
                                    platform::Vector2 pos = {}) {
    platform::Node& n = parent.AddChild(name);
    n.SetAnchorMin({0.5f, 0.5f});
    n.SetAnchorMax({0.5f, 0.5f});
    n.SetPivot({0.5f, 0.5f});
    n.SetSizeDelta(size);
    n.SetAnchoredPosition(pos);
    return n;
}

class BoardTest : public WorldTest {
protected:
    void SetUp() override {
        platform::Resources::SetRoot(PELLAMO_ASSETS_DIR);
        ASSERT_TRUE(platform::Paths::SetPersistentDataPath(world.dataFolder().string()));
    }

    /// Builds the fixture scene; `withDocks` adds a dock manager over a strip under the board.
    BoardScene& Build(bool withDocks = true, int piecesPerSide = 4) {
        pellamo::AppSettings::SetPuzzlePiecesPerSide(piecesPerSide);
        world.BuildScene([this, withDocks](platform::Scene& scene) { Fill(scene, withDocks); });
        return scene_;
    }

    JigsawPuzzleControl& board() { return *scene_.board; }

    /// The pieces of the grid, columns then rows.
    std::vector<JigsawPuzzlePart*> Parts() { return board().AllPuzzleParts(); }

    /// Sets every piece to `s`.
    void SetAll(State s) {
        for (JigsawPuzzlePart* p : Parts()) p->SetState(s);
    }

    BoardScene scene_;

private:
    void Fill(platform::Scene& scene, bool withDocks);
};

inline void BoardTest::Fill(platform::Scene& scene, bool withDocks) {
    platform::Node& surface = scene.CreateRoot("Surface");
    surface.SetPivot({0.5f, 0.5f});
    surface.SetSizeDelta({1080.0f, 1920.0f});
    surface.SetAnchoredPosition({540.0f, 960.0f});
    platform::Node& boardNode = CentredChild(surface, "Board", {900.0f, 900.0f}, {0.0f, 240.0f});
    platform::Node& puzzleRoot = CentredChild(boardNode, "PuzzleRoot", {900.0f, 900.0f});
    platform::Node& hidden = CentredChild(boardNode, "HiddenPanel", {10.0f, 10.0f});
    platform::Node& moving = CentredChild(surface, "MovingRoot", {900.0f, 900.0f});
    JigsawPuzzleControl& board = boardNode.AddComponent<JigsawPuzzleControl>();
    board.rootSurface = &surface;
    board.puzzleRootObj = &puzzleRoot;
    board.movingRoot = &moving;
    board.hiddenPanel = &hidden;
    if (withDocks) {
        platform::Node& area = CentredChild(surface, "DockArea", {1080.0f, 500.0f}, {0.0f, -600.0f});
        scene_.docks = &area.AddComponent<pellamo::JigsawDockManager>();
        scene_.docks->puzzleControl = &board;
        board.dockManager = scene_.docks;
    }
    scene_.surface = &surface;
    scene_.boardNode = &boardNode;
    scene_.board = &board;
}

} // namespace boardtest
