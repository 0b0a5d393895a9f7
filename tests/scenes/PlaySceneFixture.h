#pragma once
// PlaySceneFixture: the real "Scene Play" in a TestWorld, with helpers to find its parts, wait out
// the drop-down and drag pieces with the test pointer.

#include <gtest/gtest.h>

#include <vector>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzleImage.h"
#include "board/JigsawPuzzlePart.h"
#include "board/PuzzleBoardLayerImage.h"
#include "board/PuzzlePieceTextures.h"
#include "catalogue/AppSettings.h"
#include "platform/core/Node.h"
#include "platform/core/Screen.h"
#include "scenes/SceneBuilders.h"
#include "support/TestWorld.h"

namespace scenetest {

using pellamo::JigsawPuzzleControl;
using pellamo::JigsawPuzzlePart;
using State = JigsawPuzzlePart::State;

class PlaySceneTest : public WorldTest {
protected:
    /// Builds the play scene for `piecesPerSide` on a window of width × height and runs until the
    /// pieces sit in their docks.
    void Start(int piecesPerSide, int width = TestWorld::kWindowWidth, int height = TestWorld::kWindowHeight) {
        pellamo::AppSettings::SetPuzzlePiecesPerSide(piecesPerSide);
        platform::Screen::SetSize(width, height);
        world.BuildScene(pellamo::BuildPlayScene, "Scene Play");
        world.RunFor(7.0);
        // Large boards drop their pieces into the docks for longer (about 0.05 s a piece).
        for (int i = 0; i < 120 && JigsawPuzzleControl::Instance() && !board().IsPuzzleEnabled(); ++i)
            world.RunFor(0.5);
        ASSERT_NE(JigsawPuzzleControl::Instance(), nullptr);
        ASSERT_TRUE(board().IsPuzzleEnabled());
    }

    JigsawPuzzleControl& board() { return *JigsawPuzzleControl::Instance(); }
    pellamo::PuzzleBoardLayerImage& layer() {
        return *board().node().Find("Placed Pieces")->GetComponent<pellamo::PuzzleBoardLayerImage>();
    }
    pellamo::PuzzlePieceTextures& textures() { return *board().GetComponent<pellamo::PuzzlePieceTextures>(); }
    pellamo::JigsawPuzzleImage& picture() { return *board().jigsawPuzzleImage; }

    /// Screen pixel (origin top-left) of a node's pivot.
    static platform::Vector2 ScreenOf(const platform::Node& node) {
        return platform::Screen::WorldToScreen(node.position().xy());
    }
    /// Screen pixel of the centre of `part`'s home cell.
    platform::Vector2 HomeOf(const JigsawPuzzlePart& part) {
        return platform::Screen::WorldToScreen(
            board().node().TransformPoint(board().GetPuzzlePartAnchoredHomePos(part)).xy());
    }

    /// A docked piece whose centre is inside the window (its tray shows it), preferring border
    /// pieces; null when none.
    JigsawPuzzlePart* VisibleDockedPiece(bool borderOnly) {
        for (JigsawPuzzlePart* p : board().AllPuzzleParts()) {
            if (p->state() != State::Docked || (borderOnly && p->IsInnerPuzzlePart())) continue;
            const platform::Vector2 s = ScreenOf(p->node());
            if (s.x > 60 && s.x < platform::Screen::width() - 60) return p;
        }
        return nullptr;
    }

    /// Drags from `from` to `to` with the mouse in 20 frames and lets go.
    void Drag(platform::Vector2 from, platform::Vector2 to) {
        world.Press(-1, from.x, from.y);
        world.DragTo(-1, to.x, to.y, 20);
        world.Release(-1);
    }
};

} // namespace scenetest
