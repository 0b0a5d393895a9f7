// The play scene end to end inside the engine: the finished board is the picture, a dragged piece
// wears the highlight and joins the placed-piece layer at home, piece images are held once, and
// the layout fits portrait and landscape screens.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "catalogue/PuzzleLevels.h"
#include "handling/JigsawDockManager.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/PlaySceneLayout.h"
#include "scenes/PlaySceneFixture.h"
#include "shell/MyLang.h"
#include "shell/MyTweenButton.h"

namespace scenetest {
namespace {

platform::RectI ScreenRect(const platform::Node& node) {
    const auto c = node.GetWorldCorners();
    const platform::Vector2 a = platform::Screen::WorldToScreen(c[1].xy()); // top-left
    const platform::Vector2 b = platform::Screen::WorldToScreen(c[3].xy()); // bottom-right
    return {static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
            static_cast<int>(std::lround(b.x - a.x)), static_cast<int>(std::lround(b.y - a.y))};
}

int MaxChannelDifference(const platform::Image& a, const platform::Image& b, platform::RectI r) {
    int worst = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            const platform::Color32 p = a.At(x, y), q = b.At(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    }
    return worst;
}

class FinishedBoard : public PlaySceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(FinishedBoard, IsThePictureWithoutSeamsAndFullyCovered) {
    Start(GetParam());
    for (JigsawPuzzlePart* p : board().AllPuzzleParts()) p->ppDragHandler()->GoToHome(0.2f);
    world.RunFor(0.4);
    for (JigsawPuzzlePart* p : board().AllPuzzleParts()) ASSERT_EQ(p->state(), State::Home) << p->node().name();

    // Every placed coverage adds up to one at every pixel of the board.
    const platform::Image coverage = layer().Layer()->Paint(*board().puzzleHintTexture());
    int thinnest = 255;
    for (int y = 0; y < coverage.Height(); ++y)
        for (int x = 0; x < coverage.Width(); ++x) thinnest = std::min<int>(thinnest, coverage.At(x, y).a);
    EXPECT_GE(thinnest, 254);

    // The board drawn from its pieces matches the picture drawn whole in the same place.
    picture().ShowImage(false, 0.0f);
    const platform::Image pieces = world.ReadPixels();
    picture().ShowImage(true, 0.0f);
    const platform::Image whole = world.ReadPixels();
    platform::RectI r = ScreenRect(board().node());
    r = {r.x + 2, r.y + 2, r.w - 4, r.h - 4}; // the outermost pixels blend with the frame
    ASSERT_FALSE(r.Empty());
    EXPECT_LE(MaxChannelDifference(pieces, whole, r), 3);
}

// 20 a side bakes its pieces to the screen's size rather than 128 px.
INSTANTIATE_TEST_SUITE_P(Sizes, FinishedBoard, ::testing::Values(5, 6, 20));

// Up to 15 a side every piece image is at least 128 px; above that a piece is baked as large as
// the screen shows it (its dock size, which the largest zoom matches) and never above 128 px,
// and never below what the picture gives a cell.
TEST_F(PlaySceneTest, PieceImagesFollowTheScreenOnlyAboveFifteenASide) {
    for (const int side : {15, 30}) {
        SCOPED_TRACE(side);
        Start(side);
        const pellamo::PieceAtlas& atlas = *board().pieceAtlas();
        const int fromPicture = board().puzzleHintTexture()->Width() / side;
        const int onScreen = static_cast<int>(std::ceil(board().LargestPieceImageOnScreen()));
        if (side <= JigsawPuzzleControl::kScreenSizedPiecesAbove) {
            EXPECT_EQ(board().PieceMinSide(), pellamo::PieceBaker::kMinPieceSize);
        } else {
            EXPECT_GT(onScreen, fromPicture) << "the dock shows more than the picture gives";
            EXPECT_EQ(board().PieceMinSide(), std::min(onScreen, pellamo::PieceBaker::kMinPieceSize));
        }
        EXPECT_EQ(atlas.Slot(0).width, std::max(fromPicture, board().PieceMinSide()));
    }
}

// The finished board shows the picture's name on a strip along its foot: every name of the
// catalogue fits the strip in every language.
TEST_F(PlaySceneTest, EveryPictureNameFitsTheBoardsNameStripInEveryLanguage) {
    Start(4);
    ASSERT_TRUE(picture().nameLabel);
    platform::Text& label = *picture().nameLabel;
    const float height = label.node().rect().height;
    ASSERT_GT(height, 0.0f);
    for (const pellamo::LangCode lang : pellamo::kAllLangCodes) {
        pellamo::MyLang::SetLanguage(lang);
        for (const auto& category : pellamo::PuzzleLevels::categories())
            for (const auto& puzzle : pellamo::PuzzleLevels::GetLevelByCategoryName(category.Name)) {
                label.SetText(puzzle.Name());
                EXPECT_LE(label.preferredHeight(), height + 0.5f)
                    << pellamo::LangCodeName(lang) << ": \"" << label.text() << "\"";
            }
    }
}

TEST_F(PlaySceneTest, DraggedPieceWearsTheHighlightAndJoinsTheLayerAtHome) {
    Start(6);
    JigsawPuzzlePart* part = VisibleDockedPiece(true);
    ASSERT_NE(part, nullptr);
    const auto plain = textures().Lookup(*part);
    ASSERT_NE(plain.texture, nullptr);

    const platform::Vector2 middle = ScreenOf(board().node());
    Drag(ScreenOf(part->node()), middle);
    world.RunFrames(2);
    ASSERT_EQ(part->state(), State::Dragging);
    EXPECT_FALSE(part->dock);
    EXPECT_TRUE(part->UsesHighlight());
    EXPECT_EQ(textures().HighlightCount(), 1);
    EXPECT_NE(textures().Lookup(*part).texture, plain.texture);
    EXPECT_FALSE(layer().IsOnLayer(*part));

    Drag(ScreenOf(part->node()), HomeOf(*part));
    world.RunFor(0.5);
    ASSERT_EQ(part->state(), State::Home);
    EXPECT_TRUE(layer().IsOnLayer(*part));
    EXPECT_EQ(textures().HighlightCount(), 0);
}

TEST_F(PlaySceneTest, TheTopButtonsPressWithTheTweenAndADoubleTapOnReloadReplaysOnce) {
    Start(4, 1920, 1080); // wide: the small reload button shows
    platform::Node& reload = *board().smallReloadButton;
    ASSERT_TRUE(reload.activeInHierarchy());
    for (const char* name : {"Small Reload Button", "Save And Leave"}) {
        const platform::Node* button = reload.parent()->Find(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_NE(button->GetComponent<pellamo::MyTweenButton>(), nullptr) << name;
        EXPECT_EQ(button->GetComponent<platform::Button>(), nullptr) << name << " would press twice";
    }
    const int generated = world.LogCount("*** Generate(");
    const platform::Vector2 at = ScreenOf(reload);
    world.Tap(0, at.x, at.y);
    world.RunFrames(2);
    world.Tap(0, at.x, at.y);
    world.RunFor(1.0);
    EXPECT_EQ(world.LogCount("*** Generate("), generated + 1);
}

TEST_F(PlaySceneTest, PieceImagesLiveOnceInAFewPageTextures) {
    Start(6);
    const pellamo::PieceAtlas& atlas = *board().pieceAtlas();
    ASSERT_EQ(atlas.SlotCount(), 36);
    EXPECT_EQ(atlas.ByteSize(), 0u) << "the CPU pages are freed once uploaded";
    EXPECT_GE(textures().PageTextureCount(), 1);
    EXPECT_LE(textures().PageTextureCount(), 2);
    const std::size_t onePiece = static_cast<std::size_t>(atlas.Slot(0).width) * atlas.Slot(0).height * 4;
    EXPECT_GE(textures().ByteSize(), 36 * onePiece);
    EXPECT_LE(textures().ByteSize(), 36 * onePiece * 5 / 4);
}

// The page textures of the pieces' images behind `textures`, by texture id.
std::set<uint64_t> PageIds(const pellamo::PuzzlePieceTextures& textures, JigsawPuzzleControl& board) {
    std::set<uint64_t> ids;
    for (JigsawPuzzlePart* p : board.AllPuzzleParts())
        if (const platform::Texture* t = textures.LookupPlain(*p).texture) ids.insert(t->Id());
    return ids;
}

// A new board makes no long frame: the frame that bakes the pieces uploads none of them, the
// pages follow one a frame, and a board of the same size writes into the last one's textures.
TEST_F(PlaySceneTest, PageTexturesGoUpOneAFrameIntoTheLastBoardsTextures) {
    Start(30);
    const std::set<uint64_t> pages = PageIds(textures(), board());
    ASSERT_GE(pages.size(), 3u);
    ASSERT_EQ(textures().PageTextureCount(), static_cast<int>(pages.size()));
    board().Generate(30, 30);
    world.RunFrames(1);
    EXPECT_EQ(textures().PageTextureCount(), 0);
    for (int frame = 1; frame <= static_cast<int>(pages.size()); ++frame) {
        world.RunFrames(1);
        EXPECT_EQ(textures().PageTextureCount(), frame);
    }
    EXPECT_TRUE(textures().PagesUploaded());
    EXPECT_EQ(PageIds(textures(), board()), pages) << "new textures were made for pages of the same size";
    EXPECT_EQ(board().pieceAtlas()->ByteSize(), 0u) << "the CPU pages are freed once uploaded";
}

struct WindowCase {
    int width, height;
};

class Layout : public PlaySceneTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(Layout, BoardAndDocksFitTheScreenApart) {
    const WindowCase c = GetParam();
    Start(6, c.width, c.height);
    const platform::Node& viewport = *board().parentScrollView;
    const platform::Node& area = board().dockManager->node();
    const platform::RectI v = ScreenRect(viewport), d = ScreenRect(area);
    for (const platform::RectI& r : {v, d}) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, c.width);
        EXPECT_LE(r.y + r.h, c.height);
    }
    EXPECT_TRUE(platform::RectI::Intersect(v, d).Empty());
    const bool portrait = pellamo::PlaySceneLayout::IsPortrait(board().RootSurface().rect().size());
    EXPECT_EQ(portrait, c.height > c.width);
    if (portrait) EXPECT_GT(d.y, v.y); // docks under the board
    else EXPECT_GT(d.x, v.x);          // docks beside it
    // At zoom 1 the board fills its viewport but for a 2 % margin, centred in it.
    EXPECT_NEAR(board().Scale() * pellamo::PlaySceneLayout::kBoardSize, 0.98f * viewport.rect().width, 0.5f);
    const platform::RectI b = ScreenRect(board().node());
    EXPECT_NEAR(b.x + b.w * 0.5f, v.x + v.w * 0.5f, 1.0f);
    EXPECT_NEAR(b.y + b.h * 0.5f, v.y + v.h * 0.5f, 1.0f);
    EXPECT_GE(board().dockManager->dockControlCount, 1);
    for (JigsawPuzzlePart* p : board().AllPuzzleParts()) {
        if (p->state() != State::Docked) continue;
        const platform::Vector2 s = ScreenOf(p->node());
        EXPECT_TRUE(s.y >= d.y && s.y <= d.y + d.h) << p->node().name();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         ::testing::Values(WindowCase{1080, 1920}, WindowCase{1080, 2340}, WindowCase{1536, 2048},
                                           WindowCase{1920, 1080}, WindowCase{2048, 1536}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
} // namespace scenetest
