// "Scene Play": the board in its viewport, the dock area, the top bar with the small reload
// button and the save-and-leave control, the moving root, and the celebration (stars on the
// board, the large buttons over the dock area, balloons over everything). Every component
// field and reference is set here (what the scene data would hold).

#include "board/CoopBoardLink.h"
#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzleControlHelper.h"
#include "board/JigsawPuzzleImage.h"
#include "board/PuzzleBoardLayerImage.h"
#include "board/PuzzleHintPicture.h"
#include "board/PuzzlePieceTextures.h"
#include "board/SavePuzzleAndCallSceneLoader.h"
#include "catalogue/CcLabel.h"
#include "catalogue/CcPanel.h"
#include "handling/DoubleTapDetector.h"
#include "handling/CanDragHitTestFilter.h"
#include "handling/JigsawDockManager.h"
#include "handling/PellamoButtonClearUnplaced.h"
#include "handling/PellamoButtonControl.h"
#include "handling/PellamoButtonImageHintOnOff.h"
#include "handling/PellamoButtonShowHideInnerPuzzleParts.h"
#include "handling/PuzzleGroupTemplate.h"
#include "handling/ScrollViewZoom.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/BoardButtonNames.h"
#include "scenes/ClickAction.h"
#include "scenes/MusicAndSounds.h"
#include "scenes/PlayCelebration.h"
#include "scenes/PlaySceneLayout.h"
#include "scenes/ServiceDialogs.h"
#include "services/ParentalGateOpenURL.h"
#include "scenes/PlaySceneParts.h"
#include "scenes/SceneBuilders.h"
#include "scenes/TweenButtons.h"
#include "shell/BackKeyEvent.h"
#include "shell/SceneLoader.h"
#include "shell/ShowHideSmallReloadButton.h"
#include "shell/ApplyTableColor.h"
#include "shell/TableColors.h"

namespace pellamo {
namespace {

using namespace playscene;

constexpr platform::Color kTable = TableColors::kAll[0].table;
constexpr platform::Color kHintBackdrop{0.0f, 0.0f, 0.0f, 0.25f};
constexpr float kBoard = PlaySceneLayout::kBoardSize;

// The hint image under the pieces: its backdrop, the picture and its opacity group.
void BuildHint(platform::Node& boardNode, JigsawPuzzleControl& board) {
    platform::Node& backdrop = StretchedChild(boardNode, "Hint Backdrop");
    AddPanel(backdrop, kHintBackdrop);
    platform::Node& hint = StretchedChild(boardNode, "Hint Image");
    auto& image = hint.AddComponent<platform::RawImage>();
    image.raycastTarget = false;
    auto& group = hint.AddComponent<platform::CanvasGroup>();
    group.blocksRaycasts = false;
    auto& picture = hint.AddComponent<PuzzleHintPicture>();
    picture.puzzleControl = &board;
    picture.image = &image;
    board.puzzleHintImage = &hint;
    board.puzzleHintImageBackground = &backdrop;
    platform::Ref<platform::CanvasGroup> opacity(&group);
    board.hintImageOpacitySink = [opacity](float alpha) {
        if (opacity) opacity->alpha = alpha;
    };
}

// The full picture over the board, with its cross-fade overlay and the name label.
JigsawPuzzleImage& BuildFullPicture(platform::Node& boardNode) {
    platform::Node& holder = StretchedChild(boardNode, "Jigsaw Puzzle Image");
    platform::Node& pictureNode = StretchedChild(holder, "Picture");
    auto& picture = pictureNode.AddComponent<platform::RawImage>();
    auto& pictureGroup = pictureNode.AddComponent<platform::CanvasGroup>();
    platform::Node& overlayNode = StretchedChild(holder, "Overlay");
    auto& overlay = overlayNode.AddComponent<platform::RawImage>();
    overlay.raycastTarget = false;
    auto& overlayGroup = overlayNode.AddComponent<platform::CanvasGroup>();
    overlayGroup.blocksRaycasts = false;
    platform::Node& name = holder.AddChild("Name");
    name.SetAnchorMin({0, 0});
    name.SetAnchorMax({1, 0});
    name.SetPivot({0.5f, 0});
    name.SetSizeDelta({0, 110});
    AddPanel(name, {0, 0, 0, 0.45f});
    platform::Node& nameText = StretchedChild(name, "Text");
    AddLabel(nameText, "", 56);
    auto& full = holder.AddComponent<JigsawPuzzleImage>();
    full.image = &picture;
    full.imageOpacityGroup = &pictureGroup;
    full.overlayImage = &overlay;
    full.overlayOpacityGroup = &overlayGroup;
    full.nameLabel = nameText.GetComponent<platform::Text>();
    full.nameLabelPanel = &name;
    return full;
}

// The board rectangle with everything drawn on it, in draw order.
JigsawPuzzleControl& BuildBoard(platform::Node& viewport, platform::Node& canvas) {
    // Anchored at the viewport's top-left corner: the zoom controller places it from there.
    platform::Node& boardNode = CentredChild(viewport, "Board", {kBoard, kBoard});
    boardNode.SetAnchorMin({0.0f, 1.0f});
    boardNode.SetAnchorMax({0.0f, 1.0f});
    platform::Node& table = StretchedChild(boardNode, "Table");
    AddPanel(table, kTable);
    // Presses no piece took land here: one finger pans the viewport, two taps zoom.
    table.GetComponent<platform::UiImage>()->raycastTarget = true;
    table.AddComponent<DoubleTapDetector>();
    auto& board = boardNode.AddComponent<JigsawPuzzleControl>();
    boardNode.AddComponent<CoopBoardLink>().board = &board; // a co-op room's board; idle otherwise
    board.rootSurface = &canvas;
    board.parentScrollView = &viewport;
    BuildHint(boardNode, board);
    platform::Node& layerNode = StretchedChild(boardNode, "Placed Pieces");
    auto& layer = layerNode.AddComponent<PuzzleBoardLayerImage>();
    layer.puzzleControl = &board;
    board.puzzleRootObj = &StretchedChild(boardNode, "Puzzle Root");
    // Hidden inner pieces wait out of sight: invisible and untouchable.
    platform::Node& hidden = CentredChild(boardNode, "Hidden Panel", {10, 10});
    auto& hiddenGroup = hidden.AddComponent<platform::CanvasGroup>();
    hiddenGroup.alpha = 0.0f;
    hiddenGroup.blocksRaycasts = false;
    board.hiddenPanel = &hidden;
    board.jigsawPuzzleImage = &BuildFullPicture(boardNode);
    auto& textures = boardNode.AddComponent<PuzzlePieceTextures>();
    textures.puzzleControl = &board;
    board.puzzlePartTemplate = PieceTemplate(&textures, &layer);
    board.puzzleGroupTemplate = PuzzleGroupTemplate();
    BuildStars(boardNode, board);
    return board;
}

// The viewport pans the board with one finger and zooms it with two, the wheel or a double tap.
ScrollViewZoom& BuildZoom(platform::Node& viewport, JigsawPuzzleControl& board) {
    auto& scroll = viewport.AddComponent<platform::ScrollRect>();
    scroll.content = &board.node();
    scroll.scrollSensitivity = 0.0f; // the wheel zooms instead
    scroll.SetEnabled(false);        // until the puzzle is loaded
    platform::Node& pivotBase = StretchedChild(board.node(), "Content Pivot Base");
    auto& zoom = viewport.AddComponent<ScrollViewZoom>();
    zoom.scrollRect = &scroll;
    zoom.content = &board.node();
    zoom.contentPivotBase = &pivotBase;
    if (platform::Node* table = board.node().Find("Table")) {
        if (auto* taps = table->GetComponent<DoubleTapDetector>()) taps->scrollViewZoom = &zoom;
    }
    return zoom;
}

JigsawDockManager& BuildDocks(platform::Node& canvas, JigsawPuzzleControl& board) {
    platform::Node& area = canvas.AddChild("Dock Area");
    auto& docks = area.AddComponent<JigsawDockManager>();
    docks.dockControlRootObj = &area;
    docks.dockControlTemplate = DockControlTemplate();
    docks.puzzleControl = &board;
    docks.dockOrientation = DockOrientation::Horizontal;
    board.dockManager = &docks;
    return docks;
}

// A round icon button in a top corner (`side` -1 left, +1 right); BuildTopBar makes it press.
platform::Node& TopButton(platform::Node& canvas, const std::string& name, const char* icon, float side) {
    platform::Node& node = canvas.AddChild(name);
    node.SetAnchorMin({side < 0 ? 0.0f : 1.0f, 1.0f});
    node.SetAnchorMax(node.anchorMin());
    node.SetPivot({0.5f, 0.5f});
    node.SetSizeDelta({110, 110});
    node.SetAnchoredPosition({side * -(PlaySceneLayout::kMargin + 55), -PlaySceneLayout::kTopBar * 0.5f});
    node.AddComponent<platform::UiImage>().color = {1, 1, 1, 0.18f};
    AddLabel(StretchedChild(node, "Icon"), icon, 64);
    return node;
}

// A thin border drawn over a board button while it is selected.
platform::Node& BuildButtonFrame(platform::Node& button) {
    platform::Node& frame = StretchedChild(button, "Frame");
    constexpr float kLine = 8.0f;
    const platform::Color gold{1.0f, 0.84f, 0.3f, 1.0f};
    auto strip = [&](const char* name, platform::Vector2 min, platform::Vector2 max, platform::Vector2 size) {
        platform::Node& s = frame.AddChild(name);
        s.SetAnchorMin(min);
        s.SetAnchorMax(max);
        s.SetPivot({0.5f, 0.5f});
        s.SetSizeDelta(size);
        AddPanel(s, gold);
    };
    strip("Top", {0, 1}, {1, 1}, {0, kLine});
    strip("Bottom", {0, 0}, {1, 0}, {0, kLine});
    strip("Left", {0, 0}, {0, 1}, {kLine, 0});
    strip("Right", {1, 0}, {1, 1}, {kLine, 0});
    frame.SetActive(false);
    return frame;
}

// One board button in the top bar, `slot` places from the leave button leftwards.
template <typename TButton>
TButton& BoardButton(platform::Node& canvas, const std::string& name, const char* icon, int slot) {
    platform::Node& node = canvas.AddChild(name);
    node.SetAnchorMin({1.0f, 1.0f});
    node.SetAnchorMax({1.0f, 1.0f});
    node.SetPivot({0.5f, 0.5f});
    node.SetSizeDelta({100, 100});
    node.SetAnchoredPosition(
        {-(PlaySceneLayout::kMargin + 110 + 62 + 112.0f * static_cast<float>(slot)), -PlaySceneLayout::kTopBar * 0.5f});
    node.AddComponent<platform::UiImage>();
    AddLabel(StretchedChild(node, "Icon"), icon, 60);
    auto& control = node.AddComponent<PellamoButtonControl>();
    control.buttonImage = &node;
    control.buttonFrame = &BuildButtonFrame(node);
    auto& button = node.AddComponent<TButton>();
    platform::Ref<TButton> target(&button);
    MakeTweenButton(node, [target] {
        if (target) target->OnClick();
    });
    return button;
}

void BuildBoardButtons(platform::Node& canvas, JigsawPuzzleControl& board) {
    BoardButton<PellamoButtonImageHintOnOff>(canvas, "Hint Button", "\xEE\x8F\xB4", 0).puzzleControl = &board; // image
    BoardButton<PellamoButtonShowHideInnerPuzzleParts>(canvas, "Inner Pieces Button", "\xEE\x88\xAF",
                                                       1);                                       // border_outer
    BoardButton<PellamoButtonClearUnplaced>(canvas, "Clear Unplaced Button", "\xEE\x82\xB8", 2); // clear_all
}

void BuildTopBar(platform::Node& canvas, JigsawPuzzleControl& board) {
    platform::Node& reload = TopButton(canvas, "Small Reload Button", "\xEE\x81\x82", -1.0f); // replay
    platform::Ref<JigsawPuzzleControlHelper> reloadHelper(&reload.AddComponent<JigsawPuzzleControlHelper>());
    MakeTweenButton(reload, [reloadHelper] {
        if (reloadHelper) reloadHelper->RePlayCurrentPuzzle();
    });
    reload.AddComponent<ShowHideSmallReloadButton>(); // only wide screens have room for it
    board.smallReloadButton = &reload;

    platform::Node& leave = TopButton(canvas, "Save And Leave", "\xEE\xA2\x8A", 1.0f); // home
    leave.AddComponent<SceneLoader>().scene = Scenes::MainMenu;
    platform::Ref<SavePuzzleAndCallSceneLoader> saver(&leave.AddComponent<SavePuzzleAndCallSceneLoader>());
    MakeTweenButton(leave, [saver] {
        if (saver) saver->SavePuzzleAndLoadScene();
    });
    // Back first ends a celebration that is running, as a tap does; then it leaves.
    canvas.AddComponent<BackKeyEvent>().backKeyEvent.emplace_back(
        [saver, target = platform::Ref<JigsawPuzzleControl>(&board)] {
            if (target && target->SkipCelebration()) return;
            if (saver) saver->SavePuzzleAndLoadScene();
        });
}

// The credit line under the top bar: hidden until the credit badge is tapped, then shown for a
// few seconds; a tap on it opens the picture's link.
CcLabel& BuildCreditLabel(platform::Node& panel) {
    platform::Node& node = panel.AddChild("Cc Label");
    node.SetAnchorMin({0.5f, 0.0f});
    node.SetAnchorMax({0.5f, 0.0f});
    node.SetPivot({0.5f, 1.0f});
    node.SetSizeDelta({1000, 300});
    node.SetAnchoredPosition({0, -PlaySceneLayout::kMargin});
    node.AddComponent<platform::UiImage>().color = {0.05f, 0.1f, 0.16f, 0.88f};
    platform::Node& textNode = StretchedChild(node, "Text");
    textNode.SetSizeDelta({-48, -24});
    auto& text = textNode.AddComponent<platform::Text>();
    text.SetFontSize(32);
    text.SetAlignment(platform::TextAnchor::MiddleLeft);
    text.SetWrap(true);
    text.color = platform::Color::White();
    text.raycastTarget = false;
    auto& label = node.AddComponent<CcLabel>();
    label.text = &text;
    node.SetActive(false);
    return label;
}

// The picture's credit badge in the middle of the top bar: shown after completion for Creative
// Commons pictures; a tap shows the credit line.
void BuildCreditPanel(platform::Node& canvas, JigsawPuzzleControl& board) {
    platform::Node& panel = canvas.AddChild("Cc Panel");
    panel.SetAnchorMin({0.5f, 1.0f});
    panel.SetAnchorMax({0.5f, 1.0f});
    panel.SetSizeDelta({150, 110});
    panel.SetAnchoredPosition({0, -PlaySceneLayout::kTopBar * 0.5f});
    panel.AddComponent<platform::UiImage>().color = {1, 1, 1, 0.18f};
    panel.AddComponent<platform::Button>();
    AddLabel(StretchedChild(panel, "Badge"), "cc", 56);
    platform::Ref<CcLabel> label(&BuildCreditLabel(panel));
    panel.AddComponent<ClickAction>().action = [label] {
        if (label) label->ShowLabel();
    };
    board.ccPanel = &panel.AddComponent<CcPanel>();
    // The picture's link leaves the game, so it passes the parental gate when the settings say so.
    platform::Ref<ParentalGateOpenURL> gate(&BuildParentalGateLinkOpener(canvas));
    label->openThroughGate = [gate](const std::string& url) {
        if (gate) gate->OpenURL(url);
    };
}

// The table and the screen around it take the colour the settings hold, and follow changes.
void BuildTableColor(platform::Node& canvas, JigsawPuzzleControl& board) {
    platform::DeferAwakeScope scope;
    auto& paint = canvas.AddComponent<ApplyTableColor>();
    if (platform::Node* background = canvas.Find("Background"))
        paint.surround = background->GetComponent<platform::UiImage>();
    if (platform::Node* table = board.node().Find("Table")) paint.table = table->GetComponent<platform::UiImage>();
}

} // namespace

void BuildPlayScene(platform::Scene& scene) {
    platform::Node& canvas = BuildScreenFrame(scene, "");
    if (platform::Node* title = canvas.Find("Title")) platform::Node::Destroy(title);
    // Presses on a piece's transparent pixels go to whatever lies behind it.
    canvas.AddComponent<CanDragHitTestFilter>().DoCanDragTest = true;
    platform::Node& viewport = canvas.AddChild("Board Viewport");
    viewport.AddComponent<platform::RectMask2D>();
    JigsawPuzzleControl& board = BuildBoard(viewport, canvas);
    BuildTableColor(canvas, board);
    JigsawDockManager& docks = BuildDocks(canvas, board);
    ScrollViewZoom& zoom = BuildZoom(viewport, board);
    BuildTopBar(canvas, board);
    BuildBoardButtons(canvas, board);
    BuildBoardButtonNames(canvas);
    BuildCreditPanel(canvas, board);
    // Moving and dragged pieces are drawn above everything; the board aligns this every frame.
    board.movingRoot = &CentredChild(canvas, "Moving Root", {kBoard, kBoard});
    platform::Node& largeButtons = BuildLargeButtons(canvas, board);
    BuildBalloons(canvas, board);
    auto& layout = canvas.AddComponent<PlaySceneLayout>();
    layout.largeButtonArea = &largeButtons;
    layout.boardViewport = &viewport;
    layout.board = &board;
    layout.zoom = &zoom;
    layout.dockArea = &docks.node();
    BuildBannerAreaSpacer(canvas);
    AddMusicAndSounds(scene);
}

} // namespace pellamo
