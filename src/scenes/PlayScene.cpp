// "Scene Play": the board in its viewport, the dock area, the top bar with the small reload
// button and the save-and-leave control, and the moving root above everything. Every component
// field and reference is set here (what the scene data would hold).

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzleControlHelper.h"
#include "board/JigsawPuzzleImage.h"
#include "board/PuzzleBoardLayerImage.h"
#include "board/PuzzleHintPicture.h"
#include "board/PuzzlePieceTextures.h"
#include "board/SavePuzzleAndCallSceneLoader.h"
#include "catalogue/CcLabel.h"
#include "catalogue/CcPanel.h"
#include "handling/JigsawDockManager.h"
#include "handling/PuzzleGroupTemplate.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/ClickAction.h"
#include "scenes/MusicAndSounds.h"
#include "scenes/PlaySceneLayout.h"
#include "scenes/ServiceDialogs.h"
#include "services/ParentalGateOpenURL.h"
#include "scenes/PlaySceneParts.h"
#include "scenes/SceneBuilders.h"
#include "scenes/TweenButtons.h"
#include "shell/BackKeyEvent.h"
#include "shell/SceneLoader.h"

namespace pellamo {
namespace {

using namespace playscene;

constexpr platform::Color kTable{0.09f, 0.22f, 0.33f, 1.0f};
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
    platform::Node& boardNode = CentredChild(viewport, "Board", {kBoard, kBoard});
    AddPanel(StretchedChild(boardNode, "Table"), kTable);
    auto& board = boardNode.AddComponent<JigsawPuzzleControl>();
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
    // FIXME: the board names no scene to load after completion until the celebration's large
    // buttons exist: the finished picture stays, and the home button leaves.
    return board;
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

void BuildTopBar(platform::Node& canvas, JigsawPuzzleControl& board) {
    platform::Node& reload = TopButton(canvas, "Small Reload Button", "\xEE\x81\x82", -1.0f); // replay
    platform::Ref<JigsawPuzzleControlHelper> reloadHelper(&reload.AddComponent<JigsawPuzzleControlHelper>());
    MakeTweenButton(reload, [reloadHelper] {
        if (reloadHelper) reloadHelper->RePlayCurrentPuzzle();
    });
    board.smallReloadButton = &reload;

    platform::Node& leave = TopButton(canvas, "Save And Leave", "\xEE\xA2\x8A", 1.0f); // home
    leave.AddComponent<SceneLoader>().scene = Scenes::MainMenu;
    platform::Ref<SavePuzzleAndCallSceneLoader> saver(&leave.AddComponent<SavePuzzleAndCallSceneLoader>());
    MakeTweenButton(leave, [saver] {
        if (saver) saver->SavePuzzleAndLoadScene();
    });
    canvas.AddComponent<BackKeyEvent>().backKeyEvent.push_back([saver] {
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

} // namespace

void BuildPlayScene(platform::Scene& scene) {
    platform::Node& canvas = BuildScreenFrame(scene, "");
    if (platform::Node* title = canvas.Find("Title")) platform::Node::Destroy(title);
    platform::Node& viewport = canvas.AddChild("Board Viewport");
    viewport.AddComponent<platform::RectMask2D>();
    JigsawPuzzleControl& board = BuildBoard(viewport, canvas);
    JigsawDockManager& docks = BuildDocks(canvas, board);
    BuildTopBar(canvas, board);
    BuildCreditPanel(canvas, board);
    // Moving and dragged pieces are drawn above everything; the board aligns this every frame.
    board.movingRoot = &CentredChild(canvas, "Moving Root", {kBoard, kBoard});
    auto& layout = canvas.AddComponent<PlaySceneLayout>();
    layout.boardViewport = &viewport;
    layout.board = &board;
    layout.dockArea = &docks.node();
    BuildBannerAreaSpacer(canvas);
    AddMusicAndSounds(scene);
}

} // namespace pellamo
