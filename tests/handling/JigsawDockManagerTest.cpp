// Docks: how many trays fit and at which scale, how a dock shrinks with its piece's distance,
// where dropped pieces get their new docks, and the rebuild that keeps every piece.

#include <gtest/gtest.h>

#include <cmath>

#include "HandlingFixture.h"

namespace handlingtest {
namespace {

TEST_F(HandlingTest, TrayCountAndDockScaleFollowThicknessAndCellSize) {
    world.RunFrames(1);
    struct Case {
        float thickness, cell;
        int count;
        float scale;
    };
    const Case cases[] = {
        {1000.0f, 250.0f, 4, 0.65f},                     // 1000 / 250 / 4 × 0.65
        {500.0f, 150.0f, 2, 500 / 200.0f / 2 * 0.65f},   // a small cell is raised to 200
        {2000.0f, 500.0f, 5, 2000 / 400.0f / 5 * 0.65f}, // a large one lowered to 400
        {500.0f, 200.0f, 2, 500 / 200.0f / 2 * 0.65f},   // 2.5 fits: half to even
        {700.0f, 200.0f, 4, 700 / 200.0f / 4 * 0.65f},   // 3.5 → 4
        {900.0f, 200.0f, 4, 900 / 200.0f / 4 * 0.65f},   // 4.5 → 4
        {920.0f, 200.0f, 5, 920 / 200.0f / 5 * 0.65f},   // above 4.5 → 5
        {5000.0f, 200.0f, 5, 1.4f},                      // at most 5, scale at most 1.4
        {290.0f, 200.0f, 1, 290 / 200.0f * 0.65f},       // below 1.5 → 1
        {0.0f, 200.0f, 1, 0.2f},                         // an empty area still has one tray
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thickness << " thick, cell " << c.cell);
        dockArea->SetSizeDelta({1080.0f, c.thickness});
        docks->InitDockControls({c.cell, c.cell});
        EXPECT_EQ(docks->dockControlCount, c.count);
        ASSERT_EQ(docks->dockControls->size(), static_cast<size_t>(c.count));
        EXPECT_NEAR(docks->puzzlePartScaleInsideDock, c.scale, 1e-5f);
        EXPECT_NEAR(Tray(0).dockScale, c.scale, 1e-5f);
        world.RunFrames(1);
    }
}

// Full within 0.3 c of the dock, linear in between, collapsed from 0.8 c (c = its thickness).
TEST_F(HandlingTest, ADockShrinksWithItsPiecesDistance) {
    Settle();
    JigsawPuzzlePart& p = DockedPieceIn(0);
    PuzzlePartDock& dock = *p.dock;
    const float fullWidth = dock.node().rect().width;
    const float c = dock.node().rect().height;
    const Vector2 seat = dock.GetWorldPos();
    p.node().SetParent(board->movingRoot.Get(), true);
    p.SetState(State::Dragging);
    const struct {
        float distance, share;
    } cases[] = {{0.0f, 1.0f}, {0.3f, 1.0f}, {0.55f, 0.5f}, {0.7f, 0.2f}, {0.8f, 0.0f}, {1.5f, 0.0f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.distance << " c");
        p.node().SetPosition(seat + Vector2{0.0f, k.distance * c});
        EXPECT_NEAR(dock.UpdateDockSize(true), k.share, 1e-4f);
        EXPECT_NEAR(dock.node().rect().width, fullWidth * k.share, 1e-2f);
        EXPECT_NEAR(dock.node().rect().height, c, 1e-3f) << "the size across the tray never shrinks";
    }
    p.SetState(State::Docked);
    EXPECT_EQ(dock.UpdateDockSize(true), 1.0f) << "a docked piece keeps its dock full";
}

// Dropped on the lower half of a dock of another tray, a loose piece's new dock lands just after
// that dock; on the upper half, just before it. Either way it flies in, 0.3 s, with the sound.
TEST_F(HandlingTest, ADropOnADockInsertsTheNewDockBeforeOrAfterIt) {
    Settle();
    for (const bool below : {true, false}) {
        SCOPED_TRACE(below ? "below the centre" : "above the centre");
        JigsawPuzzlePart& p = DockedPieceIn(0);
        Grab(p);
        DragTo(p, kBoardCentre, 12);
        world.RunFor(0.6);
        ASSERT_FALSE(p.dock);

        std::vector<platform::Ref<PuzzlePartDock>> list;
        Tray(1).AddDocksToList(list);
        PuzzlePartDock& target = *list.at(2);
        const int index = target.node().GetSiblingIndex();
        const Vector2 at = target.node().position().xy() + Vector2{5.0f, below ? -20.0f : 20.0f};
        DragTo(p, at, 3);
        const int sounds = SoundCount("GoToDockSound");
        Release(p, at, &target);
        ASSERT_TRUE(p.dock);
        EXPECT_EQ(p.dock->dockControl.Get(), &Tray(1));
        EXPECT_EQ(p.dock->node().GetSiblingIndex(), below ? index + 1 : index);
        EXPECT_EQ(target.node().GetSiblingIndex(), below ? index : index + 1);
        EXPECT_FALSE(p.dock->IsDockInitialized());
        EXPECT_EQ(SoundCount("GoToDockSound"), sounds + 1);
        world.RunFor(0.4);
        EXPECT_EQ(p.state(), State::Docked);
        EXPECT_EQ(p.node().parent(), &p.dock->node());
    }
}

TEST_F(HandlingTest, ADropOnTheEmptyPartOfATrayAddsADockAtItsEnd) {
    Settle();
    JigsawPuzzlePart& p = DockedPieceIn(0);
    PuzzlePartDock* old = p.dock.Get();
    Grab(p);
    DragTo(p, WorldPos(p.node()) + Vector2{10.0f, 0.0f}, 2);
    Release(p, WorldPos(p.node()), &Tray(0)); // its own tray: a new dock all the same
    ASSERT_TRUE(p.dock);
    EXPECT_NE(p.dock.Get(), old);
    EXPECT_EQ(p.dock->dockControl.Get(), &Tray(0));
    EXPECT_EQ(p.dock->node().GetSiblingIndex(), Tray(0).Content().childCount() - 1);
    world.RunFor(0.5);
    EXPECT_EQ(p.state(), State::Docked);
    EXPECT_EQ(p.node().parent(), &p.dock->node());
    EXPECT_EQ(Tray(0).DockCount(), 8) << "the old dock collapsed and went";
}

// From 2 trays to 4: the docks keep their collected order and are dealt out in turn.
TEST_F(HandlingTest, ResizingTheDockAreaRebuildsTheTraysAndKeepsEveryPiece) {
    Settle();
    std::vector<JigsawPuzzlePart*> order;
    for (int t = 0; t < 2; ++t) {
        std::vector<platform::Ref<PuzzlePartDock>> list;
        Tray(t).AddDocksToList(list);
        for (auto& d : list) order.push_back(d->puzzlePart.Get());
    }
    ASSERT_EQ(order.size(), 16u);

    dockArea->SetSizeDelta({1080.0f, 900.0f}); // 900 / 225 = 4 trays
    world.RunFrames(6);
    EXPECT_FALSE(docks->isBusy);
    ASSERT_EQ(docks->dockControls->size(), 4u);
    EXPECT_NEAR(docks->puzzlePartScaleInsideDock, 900.0f / 225.0f / 4.0f * 0.65f, 1e-5f);
    for (int t = 0; t < 4; ++t) {
        std::vector<platform::Ref<PuzzlePartDock>> list;
        Tray(t).AddDocksToList(list);
        ASSERT_EQ(list.size(), 4u);
        for (size_t i = 0; i < list.size(); ++i) {
            JigsawPuzzlePart* p = list[i]->puzzlePart.Get();
            EXPECT_EQ(p, order[static_cast<size_t>(t) + 4 * i]);
            EXPECT_EQ(p->state(), State::Docked);
            EXPECT_EQ(p->node().parent(), &list[i]->node());
            EXPECT_EQ(p->dock.Get(), list[i].Get());
        }
    }
    world.RunFor(0.2); // docked pieces rescale to the new dock scale
    JigsawPuzzlePart& any = *order[5];
    EXPECT_NEAR(any.node().localScale().x, any.dock->GetPuzzlePartScaleInDock(), 1e-4f);
}

} // namespace
} // namespace handlingtest
