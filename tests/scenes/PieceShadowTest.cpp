// Piece and group shadows in the real play scene: the shadow size follows the piece's state, a
// group shades through one black copy per member while the members' own shadows are off, and a
// mid-game frame shows soft shadows under loose pieces and groups and none under placed ones.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "board/MyPuzzleSoftShadow.h"
#include "board/PuzzlePieceImage.h"
#include "handling/JigsawPuzzleGroup.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/render/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/SoftShadow.h"
#include "scenes/PlaySceneFixture.h"

namespace scenetest {
namespace {

using pellamo::JigsawPuzzleGroup;
using pellamo::MyPuzzleSoftShadow;
using platform::SoftShadow;
using platform::Vector2;

class PieceShadowTest : public PlaySceneTest {
protected:
    /// World point (window pixels, origin bottom-left) of cell (x, y)'s home.
    Vector2 Home(int x, int y) {
        return board().node().TransformPoint(platform::Vector3(board().GetPuzzlePartAnchoredHomePos(x, y))).xy();
    }
    JigsawPuzzlePart& Part(int x, int y) { return *board().puzzleParts(x, y); }

    platform::PointerEventData EventAt(JigsawPuzzlePart& p, Vector2 pos) {
        platform::PointerEventData e;
        e.position = pos;
        e.pressPosition = pos;
        e.pointerDrag = &p.node();
        return e;
    }

    /// Drags `p` from wherever it lies (a dock off screen too) to world point `to` through its
    /// drag handler, grabbed at its pivot; lets go unless `hold`, then lets any flight end.
    void Lay(JigsawPuzzlePart& p, Vector2 to, bool hold = false) {
        pellamo::PuzzlePartDragHandler& h = *p.ppDragHandler();
        const Vector2 from = p.node().position().xy();
        auto e = EventAt(p, from);
        h.OnPointerDown(e);
        h.OnBeginDrag(e);
        for (int i = 1; i <= 12; ++i) {
            e = EventAt(p, Vector2::Lerp(from, to, static_cast<float>(i) / 12.0f));
            h.OnDrag(e);
            world.RunFrames(1);
        }
        if (hold) return;
        h.OnPointerUp(e);
        h.OnEndDrag(e);
        world.RunFor(0.5);
    }

    static const SoftShadow& OwnEffect(const JigsawPuzzlePart& p) {
        return *p.puzzlePartImage->GetComponent<SoftShadow>();
    }

    /// A group of (0,4), (1,4), (0,5), laid a column right and a row down of home.
    JigsawPuzzleGroup& MakeGroupOfThree() {
        const Vector2 shift = Home(1, 3) - Home(0, 4);
        const Vector2 slip{6.0f, -5.0f}; // dropped a little off the exact place: still joins
        Lay(Part(0, 4), Home(0, 4) + shift);
        Lay(Part(1, 4), Home(1, 4) + shift + slip);
        Lay(Part(0, 5), Home(0, 5) + shift - slip);
        JigsawPuzzleGroup* group = Part(0, 4).puzzleGroup.Get();
        EXPECT_NE(group, nullptr);
        return *group;
    }
};

TEST_F(PieceShadowTest, ShadowSizeFollowsDragAndHome) {
    Start(6);
    JigsawPuzzlePart* part = VisibleDockedPiece(true);
    ASSERT_NE(part, nullptr);
    ASSERT_TRUE(part->shadow);
    EXPECT_FLOAT_EQ(part->shadow->ShadowSize(), 0.0f) << "a piece sized by its dock casts none";

    // Held over the board: lifted, the shadow grows to full size over the rescale time.
    world.Press(-1, ScreenOf(part->node()).x, ScreenOf(part->node()).y);
    const Vector2 middle = ScreenOf(board().node());
    world.DragTo(-1, middle.x, middle.y, 20);
    ASSERT_EQ(part->state(), State::Dragging);
    EXPECT_FLOAT_EQ(part->shadow->ShadowSize(), 1.0f);
    const float width = part->puzzlePartImage->rect().width;
    EXPECT_NEAR(OwnEffect(*part).blurSize, 0.05f * width, 1e-3f);
    EXPECT_NEAR(OwnEffect(*part).offsetDistance, 0.05f * width, 1e-3f);
    const auto* image = part->puzzlePartImage->GetComponent<pellamo::PuzzlePieceImage>();
    EXPECT_TRUE(image->EffectShape().has_value());
    world.Release(-1);
    world.RunFrames(2);
    EXPECT_EQ(part->state(), State::Dragging) << "left loose on the board";
    EXPECT_FLOAT_EQ(part->shadow->ShadowSize(), 1.0f);

    Drag(ScreenOf(part->node()), HomeOf(*part));
    world.RunFor(0.5);
    ASSERT_EQ(part->state(), State::Home);
    EXPECT_FLOAT_EQ(part->shadow->ShadowSize(), 0.0f);
    EXPECT_FLOAT_EQ(OwnEffect(*part).blurSize, 0.0f);
    EXPECT_FALSE(image->EffectShape().has_value()) << "the board layer draws it plain";
}

TEST_F(PieceShadowTest, GroupShadesThroughOneCopyPerMember) {
    Start(6);
    JigsawPuzzleGroup& group = MakeGroupOfThree();
    ASSERT_EQ(group.PuzzlePartCount(), 3);
    ASSERT_TRUE(group.shadows);
    int copies = 0;
    for (const auto& child : group.shadows->children())
        if (!child->destroyRequested()) ++copies;
    EXPECT_EQ(copies, 3);
    // The shadow layer draws before every member, so no member shades another.
    EXPECT_EQ(group.shadows->GetSiblingIndex(), 0);
    for (const auto& ref : group.puzzlePartList) {
        const JigsawPuzzlePart& p = *ref;
        EXPECT_EQ(p.state(), State::Grouped);
        EXPECT_TRUE(p.shadow->IsGroupShadow()) << p.name();
        EXPECT_FLOAT_EQ(OwnEffect(p).blurSize, 0.0f) << p.name();
        EXPECT_FLOAT_EQ(OwnEffect(p).offsetDistance, 0.0f) << p.name();
        const platform::Node* copy = group.shadows->Find(p.name() + "_Shadow");
        ASSERT_NE(copy, nullptr) << p.name();
        const SoftShadow* effect = copy->GetComponent<SoftShadow>();
        ASSERT_NE(effect, nullptr);
        EXPECT_NEAR(effect->blurSize, 0.05f * p.puzzlePartImage->rect().width, 1e-3f) << p.name();
        EXPECT_TRUE(copy->GetComponent<pellamo::PuzzlePieceImage>()->EffectShape().has_value());
    }
}

// How much darker `with` is than `without` at the darkest pixel of `r` (screen pixels), and how
// many pixels there are darker by at least 8.
struct Shade {
    int deepest = 0;
    int shaded = 0;
};
Shade ShadeIn(const platform::Image& with, const platform::Image& without, platform::RectI r) {
    Shade s;
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, with.Height()); ++y)
        for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, with.Width()); ++x) {
            const int d = (without.At(x, y).r + without.At(x, y).g + without.At(x, y).b - with.At(x, y).r -
                           with.At(x, y).g - with.At(x, y).b) /
                          3;
            s.deepest = std::max(s.deepest, d);
            if (d >= 8) ++s.shaded;
        }
    return s;
}

platform::RectI Around(Vector2 screen, float half) {
    return {static_cast<int>(screen.x - half), static_cast<int>(screen.y - half), static_cast<int>(2 * half),
            static_cast<int>(2 * half)};
}

TEST_F(PieceShadowTest, MidGameFrameShadesLoosePiecesAndGroupsOnly) {
    Start(6);
    // The two bottom rows placed; from row 3 up a group of three, one loose piece and one held in
    // the drag, whose shadows cannot reach the placed rows.
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 2; ++y) Part(x, y).ppDragHandler()->GoToHome(0.2f);
    world.RunFor(0.4);
    JigsawPuzzleGroup& group = MakeGroupOfThree();
    ASSERT_EQ(group.PuzzlePartCount(), 3);
    JigsawPuzzlePart& loose = Part(5, 5);
    Lay(loose, Home(4, 3));
    ASSERT_EQ(loose.state(), State::Dragging);
    JigsawPuzzlePart& held = Part(3, 5);
    Lay(held, (Home(4, 5) + Home(5, 4)) * 0.5f, true);
    world.RunFor(0.2);
    ASSERT_EQ(held.state(), State::Dragging);

    ASSERT_TRUE(world.Screenshot(std::filesystem::current_path() / "play_shadows.png"));
    const platform::Image with = world.ReadPixels();
    for (SoftShadow* e : board().RootSurface().GetComponentsInChildren<SoftShadow>()) e->SetEnabled(false);
    const platform::Image without = world.ReadPixels();

    const float cell = (Home(1, 0) - Home(0, 0)).x;
    // Shadows fall down and to the right, beyond the piece's own cell.
    for (const JigsawPuzzlePart* p : {&loose, &held, &Part(0, 4), &Part(1, 4)}) {
        const Shade s = ShadeIn(with, without, Around(ScreenOf(p->node()), cell));
        EXPECT_GE(s.deepest, 25) << p->name();
        EXPECT_GE(s.shaded, static_cast<int>(cell)) << p->name();
    }
    // The placed rows are drawn plain: not one pixel changes there.
    const Vector2 a = platform::Screen::WorldToScreen(Home(0, 1)), b = platform::Screen::WorldToScreen(Home(5, 0));
    const platform::RectI placed{static_cast<int>(a.x - cell / 2), static_cast<int>(a.y - cell / 2),
                                 static_cast<int>(b.x - a.x + cell), static_cast<int>(b.y - a.y + cell)};
    EXPECT_EQ(ShadeIn(with, without, placed).deepest, 0);
}

} // namespace
} // namespace scenetest
