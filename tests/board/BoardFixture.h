#pragma once
// BoardFixture: board tests on the shared board scene (support/BoardSceneSetup.h), with or
// without its dock area, at a chosen number of pieces per side.

#include <gtest/gtest.h>

#include <string>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "catalogue/AppSettings.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/io/Paths.h"
#include "platform/io/Resources.h"
#include "support/BoardSceneSetup.h"
#include "support/TestWorld.h"

namespace boardtest {

using pellamo::JigsawPuzzleControl;
using pellamo::JigsawPuzzlePart;
using State = JigsawPuzzlePart::State;

using BoardScene = testsupport::BoardSceneNodes;
using testsupport::CentredChild;

class BoardTest : public WorldTest {
protected:
    void SetUp() override {
        platform::Resources::SetRoot(PELLAMO_ASSETS_DIR);
        ASSERT_TRUE(platform::Paths::SetPersistentDataPath(world.dataFolder().string()));
    }

    /// Builds the fixture scene; `withDocks` adds a dock manager over a strip under the board.
    BoardScene& Build(bool withDocks = true, int piecesPerSide = 4) {
        pellamo::AppSettings::SetPuzzlePiecesPerSide(piecesPerSide);
        world.BuildScene(
            [this, withDocks](platform::Scene& scene) { scene_ = testsupport::BuildBoardScene(scene, withDocks); });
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
};

} // namespace boardtest
