#pragma once
// HandlingFixture: the drag handler and the docks on the shared board scene
// (support/BoardSceneSetup.h) with its dock area, whose dock controls carry a recording stand-in
// for the scroll view. A 4 × 4 puzzle starts with the scene; after Settle() every piece sits in a
// dock.
//
// Pointer events are handed to the components in the order the input layer delivers them:
// press, begin drag, drags, then on release the drop on the target under the finger and the end
// of the drag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "catalogue/AppSettings.h"
#include "handling/JigsawDockManager.h"
#include "handling/PuzzlePartDock.h"
#include "handling/PuzzlePartDockControl.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/io/Paths.h"
#include "platform/io/Resources.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "support/BoardSceneSetup.h"
#include "support/SoundJournal.h"
#include "support/TestWorld.h"

namespace handlingtest {

using pellamo::JigsawDockManager;
using pellamo::JigsawPuzzleControl;
using pellamo::JigsawPuzzlePart;
using pellamo::PuzzlePartDock;
using pellamo::PuzzlePartDockControl;
using pellamo::PuzzlePartDragHandler;
using platform::Vector2;
using testsupport::SoundCount;
using State = JigsawPuzzlePart::State;

/// Stands in for the tray's scroll view: counts the drag messages the pieces pass on.
class RecordingScrollView : public platform::Component,
                            public platform::IBeginDragHandler,
                            public platform::IDragHandler,
                            public platform::IEndDragHandler {
public:
    void OnBeginDrag(platform::PointerEventData&) override { ++begins; }
    void OnDrag(platform::PointerEventData&) override { ++drags; }
    void OnEndDrag(platform::PointerEventData&) override { ++ends; }
    int begins = 0, drags = 0, ends = 0;
};

using testsupport::CentredChild;

/// A tray like the play scene's: scroll view element with a content row that lines docks up.
inline PuzzlePartDockControl& MakeTray(platform::Node& parent) {
    platform::Node& control = parent.AddChild("Tray");
    control.AddComponent<RecordingScrollView>();
    PuzzlePartDockControl& dc = control.AddComponent<PuzzlePartDockControl>();
    platform::Node& content = control.AddChild("Content");
    content.SetAnchorMin({0.0f, 0.0f});
    content.SetAnchorMax({1.0f, 1.0f});
    content.SetSizeDelta({0.0f, 0.0f});
    auto& row = content.AddComponent<platform::HorizontalLayoutGroup>();
    row.childAlignment = platform::TextAnchor::MiddleLeft;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    dc.dockRootObj = &content;
    return dc;
}

class HandlingTest : public WorldTest {
protected:
    static constexpr Vector2 kBoardCentre{540.0f, 1200.0f};

    void SetUp() override {
        platform::Resources::SetRoot(PELLAMO_ASSETS_DIR);
        ASSERT_TRUE(platform::Paths::SetPersistentDataPath(world.dataFolder().string()));
        pellamo::AppSettings::SetPuzzlePiecesPerSide(4);
        world.BuildScene([this](platform::Scene& scene) { Fill(scene); });
    }

    /// Runs the start of the puzzle until every piece is in a dock.
    void Settle() {
        world.RunFor(4.0);
        for (JigsawPuzzlePart* p : board->AllPuzzleParts()) ASSERT_EQ(p->state(), State::Docked) << p->name();
    }

    JigsawPuzzlePart& Part(int x, int y) { return *board->puzzleParts(x, y); }
    PuzzlePartDragHandler& Handler(JigsawPuzzlePart& p) { return *p.ppDragHandler(); }
    PuzzlePartDockControl& Tray(int i) { return *(*docks->dockControls)[static_cast<size_t>(i)]; }
    static Vector2 WorldPos(const platform::Node& n) { return n.position().xy(); }

    /// A docked piece of tray `tray` whose dock lies well inside the window (the second dock).
    JigsawPuzzlePart& DockedPieceIn(int tray) {
        std::vector<platform::Ref<PuzzlePartDock>> list;
        Tray(tray).AddDocksToList(list);
        return *list.at(1)->puzzlePart;
    }

    platform::PointerEventData Event(JigsawPuzzlePart& p, Vector2 pos) {
        platform::PointerEventData e;
        e.position = pos;
        e.pressPosition = pos;
        e.pointerDrag = &p.node();
        return e;
    }

    /// Press and begin a drag at the piece's own pivot (so the grab offset is zero).
    void Grab(JigsawPuzzlePart& p) {
        auto e = Event(p, WorldPos(p.node()));
        Handler(p).OnPointerDown(e);
        Handler(p).OnBeginDrag(e);
    }
    /// One drag move to `pos`.
    void MoveTo(JigsawPuzzlePart& p, Vector2 pos) {
        auto e = Event(p, pos);
        Handler(p).OnDrag(e);
    }
    /// Drags in `steps` frames from where the piece is to `pos`.
    void DragTo(JigsawPuzzlePart& p, Vector2 pos, int steps = 8) {
        const Vector2 from = WorldPos(p.node());
        for (int i = 1; i <= steps; ++i) {
            MoveTo(p, Vector2::Lerp(from, pos, static_cast<float>(i) / static_cast<float>(steps)));
            world.RunFrames(1);
        }
    }
    /// Lifts the finger at `pos`; the drop goes to `target` first when given.
    void Release(JigsawPuzzlePart& p, Vector2 pos, platform::IDropHandler* target = nullptr) {
        auto e = Event(p, pos);
        if (target) target->OnDrop(e);
        Handler(p).OnPointerUp(e);
        Handler(p).OnEndDrag(e);
    }

    JigsawPuzzleControl* board = nullptr;
    JigsawDockManager* docks = nullptr;
    platform::Node* dockArea = nullptr;

private:
    void Fill(platform::Scene& scene) {
        const testsupport::BoardSceneNodes built = testsupport::BuildBoardScene(scene, true);
        board = built.board;
        docks = built.docks;
        dockArea = built.dockArea;
        docks->dockControlTemplate = [](platform::Node& parent) -> PuzzlePartDockControl& { return MakeTray(parent); };
    }
};

} // namespace handlingtest
