/*
 * Builds the difficulty screen's node tree in code and connects its parts; what happens afterwards
 * runs in the components attached here. BuildDifficultyScene calls the small builders in turn and
 * hands their results to two components. SelectDifficultyDialogControl receives the selector, the
 * progress and completion panels, the preview's grid, the puzzle's label and the main button,
 * while DifficultySceneLayout receives the big parts it has to position. The selector and the two
 * panels stretch over the same face area, so they share one space. Click handlers that act on a
 * component hold a Ref to it and test it before the call.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "catalogue/PuzzleSizes.h"
#include "catalogue/ResetPuzzleProgressInfo.h"
#include "catalogue/ShowPuzzlePiecesCount.h"
#include "catalogue/ShowPuzzleProgressInfo.h"
#include "catalogue/ShowPuzzleTime.h"
#include "menus/DeleteOwnPhotoButton.h"
#include "menus/MyContinueButton.h"
#include "menus/PellamoDifficultyPanel.h"
#include "menus/PellamoDifficultySelector.h"
#include "menus/PellamoPuzzleGridLoader.h"
#include "menus/PellamoPuzzleImageLoader.h"
#include "menus/PellamoPuzzleViewLayoutAdjust.h"
#include "menus/SelectDifficultyDialogControl.h"
#include "menus/UiPalette.h"
#include "menus/UiParts.h"
#include "services/SharePuzzleImage.h"
#include "platform/core/Scene.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/ClickAction.h"
#include "scenes/CoopDialogs.h"
#include "scenes/DialogParts.h"
#include "scenes/DifficultySceneLayout.h"
#include "scenes/ServiceDialogs.h"
#include "scenes/PlaySceneParts.h"
#include "scenes/SceneBuilders.h"
#include "scenes/TweenButtons.h"
#include "shell/BackKeyEvent.h"
#include "shell/LocalizeCountedText.h"
#include "shell/LocalizeText.h"
#include "shell/MyPopup.h"
#include "shell/MyPopupOpener.h"
#include "shell/SceneLoader.h"
#include "shell/SquareImageFitter.h"
#include "shell/TextTruncator.h"

namespace pellamo {
namespace {

using platform::Color;
using platform::Node;
using platform::Vector2;
using playscene::CentredChild;
using playscene::StretchedChild;

using ui::kTitleFont;
constexpr const char* kBodyFont = ui::kBoldFont;
constexpr Color kInk{0.13f, 0.22f, 0.33f, 1.0f};   // dark text on light cards
constexpr Color kSoftInk{0.42f, 0.5f, 0.6f, 1.0f}; // secondary text on light cards
constexpr Color kCard{1.0f, 1.0f, 1.0f, 0.96f};
constexpr Color kAccent{0.98f, 0.62f, 0.2f, 1.0f}; // the main button and the progress fill
// Serves both as the width of the selector's content node and as the step between its pages. A
// page is 230 wide, so neighbours at full scale stand 40 apart.
constexpr float kPageSpacing = 270.0f;
// Shared by the progress and completion cards. Their two stat rows are 300 wide at x = -150 and
// 150, so together they span 600 and leave 20 free at each side; a narrower card needs those
// offsets changed too.
constexpr float kCardWidth = 640.0f;
// Material icon glyphs (the fonts' fallback chain draws them).
using ui::kIconBack;
constexpr const char* kIconShare = "\xEE\xA0\x8D";
using ui::kIconPieces;
using ui::kIconReplay;
constexpr const char* kIconClock = "\xEE\xA2\xB5";
constexpr const char* kIconTrophy = "\xEE\xA8\xA3";
constexpr const char* kIconDelete = "\xEE\xA1\xB2"; // delete
// Also tints the badge at the top of the confirmation.
constexpr Color kDanger{0.87f, 0.3f, 0.27f, 1.0f};  // the delete confirmation's button

// A white rectangle of w × h pixels with round corners, tinted per use. Cards are drawn whole
// rather than 9-sliced: the slices' shared edges can show as hairlines at fractional scales.
platform::Sprite RoundedSprite(int w, int h, float radius) {
    // The radius must not exceed half of w or h, because the clamps below need their lower bound
    // to stay at or under the upper one. Exactly half is allowed: a 120 × 120 image with radius 60
    // becomes a disc.
    platform::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // (cx, cy) is the point nearest to the pixel's centre inside the rectangle inset by
            // the radius. Along the straight sides and in the middle the distance to it stays
            // within the radius; beyond a corner's centre it grows in both directions, which
            // rounds the corner.
            const float cx = std::clamp(x + 0.5f, radius, w - radius);
            const float cy = std::clamp(y + 0.5f, radius, h - radius);
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // The half pixel softens the edge over one pixel: a distance equal to the radius gives
            // 0.5, half a pixel further in gives 1 and half a pixel further out gives 0. In the
            // 120 × 120 disc, pixel (0, 0) lies about 84 from the centre (60, 60), so it is clear.
            const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            // Colour stays white even where alpha is 0, so the tint alone decides the hue and soft
            // edges don't darken.
            image.At(x, y) = {255, 255, 255, static_cast<uint8_t>(std::lround(255.0f * coverage))};
        }
    return platform::Sprite::FromImage(image);
}

// A rounded card over the node at its current (design) size.
platform::UiImage& AddCard(Node& node, Color color, float radius, bool takesInput = false) {
    auto& image = node.AddComponent<platform::UiImage>();
    // The sprite is rasterised once from sizeDelta, so the node needs its fixed size before this
    // call. On a stretched child sizeDelta is only the difference from the parent's size, not a
    // usable image size.
    const Vector2 size = node.sizeDelta();
    image.SetSprite(RoundedSprite(static_cast<int>(size.x), static_cast<int>(size.y), radius));
    image.color = color;
    image.raycastTarget = takesInput;
    return image;
}

platform::Text& AddText(Node& node, const std::string& text, int size, Color color, const char* font = kBodyFont) {
    return ui::Label(node, text, size, color, font);
}

// A label that shows a "UI" token's text in the current language; the node is named after it.
platform::Text& AddToken(Node& parent, const std::string& token, Vector2 size, Vector2 pos, int fontSize, Color color) {
    Node& node = CentredChild(parent, token, size, pos);
    platform::Text& text = AddText(node, "", fontSize, color);
    // A translation stays on one line however long it is, so the given size has to leave room for
    // it.
    text.SetWrap(false);
    node.AddComponent<LocalizeText>();
    return text;
}

// The radius is half the side, which makes the card a circle. The card takes input because it is
// the surface that receives the button's taps; the icon is a separate label on top.
Node& BuildBackButton(Node& canvas) {
    Node& node = CentredChild(canvas, "Back Button", {120, 120});
    AddCard(node, {1, 1, 1, 0.2f}, 60, true);
    node.AddComponent<platform::Button>();
    AddText(StretchedChild(node, "Icon"), kIconBack, 64, Color::White());
    node.AddComponent<ClickAction>().action = [] { SceneLoader::LoadScene(Scenes::MainMenu); };
    MakeTweenButton(node);
    return node;
}

// ----- deleting a player's photo -----

// The confirmation: a red badge, the question, Keep on the left and Delete on the right.
MyPopup& DeletePhotoPopupTemplate(Node& parent, const platform::Ref<DeleteOwnPhotoButton>& button) {
    MyPopup& popup = dialog::PopupCard(parent, "Delete Photo Popup", {900, 640});
    Node& card = popup.node();
    Node& badge = dialog::AnchoredChild(card, "Badge", {0.5f, 1}, {140, 140}, {0, -50});
    dialog::Rounded(badge, 70, kDanger, false);
    dialog::Icon(dialog::StretchedChild(badge, "Icon"), kIconDelete, 90, Color::White());
    Node& question = dialog::AnchoredChild(card, "Photo_Delete_Question", {0.5f, 1}, {780, 220}, {0, -210});
    dialog::TokenLabel(question, "Photo_Delete_Question", 44, dialog::kInk, true);
    // The handlers live inside the popup's own children, so they keep a Ref to it rather than a
    // plain reference, and test it before closing.
    platform::Ref<MyPopup> self(&popup);
    // Delete and Keep sit 380 apart and are 340 wide each, which leaves a gap of 40 between them.
    dialog::PillButton(card, "Delete Button", "Photo_Delete_Yes", {0.5f, 0}, {340, 120}, {190, 70}, kDanger,
                       [button, self] {
                           // Closing comes before the deletion, so the popup has been told to
                           // close before DeleteConfirmed can change anything on the screen. The
                           // button is tested separately because it belongs to the screen, not to
                           // the popup.
                           if (self) self->Close();
                           if (button) button->DeleteConfirmed();
                       });
    dialog::PillButton(card, "Keep Button", "Photo_Delete_No", {0.5f, 0}, {340, 120}, {-190, 70}, dialog::kMuted,
                       [self] {
                           if (self) self->Close();
                       });
    dialog::CloseCross(card, [self] {
        if (self) self->Close();
    });
    return popup;
}

// A tap only reaches OnClicked; within this scene DeleteConfirmed is called from the popup's
// Delete button alone. The confirmation is described by a template function, so its nodes are
// built when the opener calls it with a parent, not together with the scene.
Node& BuildDeleteButton(Node& canvas) {
    Node& node = CentredChild(canvas, "Delete Photo Button", {120, 120});
    AddCard(node, {1, 1, 1, 0.2f}, 60, true);
    node.AddComponent<platform::Button>();
    AddText(StretchedChild(node, "Icon"), kIconDelete, 64, Color::White());
    auto& button = node.AddComponent<DeleteOwnPhotoButton>();
    platform::Ref<DeleteOwnPhotoButton> ref(&button);
    auto& opener = node.AddChild("Delete Photo Confirmation").AddComponent<MyPopupOpener>();
    opener.popupTemplate = [ref](Node& parent) -> MyPopup& { return DeletePhotoPopupTemplate(parent, ref); };
    button.confirmDialog = &opener;
    node.AddComponent<ClickAction>().action = [ref] {
        if (ref) ref->OnClicked();
    };
    MakeTweenButton(node);
    return node;
}

// ----- the preview -----

Node& BuildPreview(Node& canvas, platform::Ref<platform::Node>& grid) {
    // The nodes nest as view, frame, picture and grid. The layout sizes the view, the fitter is
    // given the frame as its child, and picture and grid stretch with whatever holds them, so a
    // new size has to be applied at the view.
    Node& view = CentredChild(canvas, "Puzzle View", {1000, 1000});
    view.AddComponent<PellamoPuzzleViewLayoutAdjust>();
    Node& frame = CentredChild(view, "Frame", {1000, 1000});
    AddCard(frame, Color::White(), 36);
    auto& fitter = view.AddComponent<SquareImageFitter>();
    fitter.padding = 0;
    fitter.childImage = &frame;
    Node& picture = StretchedChild(frame, "Puzzle Image");
    // On a stretched child a negative size delta is an inset: 28 less in each direction leaves a
    // white rim of 14 on every side, so a frame of 1000 shows a picture of 972.
    picture.SetSizeDelta({-28, -28});
    auto& image = picture.AddComponent<platform::UiImage>();
    image.raycastTarget = false;
    image.preserveAspect = true;
    // A child of the picture rather than of the frame, so the grid covers the picture's rectangle
    // without the white rim.
    Node& gridNode = StretchedChild(picture, "Puzzle Grid");
    auto& gridImage = gridNode.AddComponent<platform::UiImage>();
    gridImage.raycastTarget = false;
    auto& gridLoader = gridNode.AddComponent<PellamoPuzzleGridLoader>();
    gridLoader.gridImage = &gridImage;
    auto& loader = picture.AddComponent<PellamoPuzzleImageLoader>();
    loader.puzzleImage = &image;
    loader.puzzleGrid = &gridLoader;
    loader.lightColor = {1, 1, 1, 0.85f};
    loader.darkColor = {0.08f, 0.1f, 0.16f, 0.7f};
    // Hands the grid's node back through the parameter, since the return value is the view the
    // layout needs.
    grid = &gridNode;
    return view;
}

// ----- the size selector -----

void BuildSizePage(Node& content, int piecesPerSide) {
    Node& page = CentredChild(content, "Size " + std::to_string(piecesPerSide), {230, 300});
    AddCard(page, kCard, 40, true);
    Node& count = CentredChild(page, "Count", {220, 120}, {0, 40});
    auto& panel = page.AddComponent<PellamoDifficultyPanel>();
    // The panel gets the number and the two labels, which start empty. The "n × n" line below
    // reads the same in every language, so it is written here once and needs no component.
    panel.piecesPerSide = piecesPerSide;
    panel.difficultyText = &AddText(count, "", 92, kInk, kTitleFont);
    Node& pieces = CentredChild(page, "Difficulty_Pieces", {220, 50}, {0, -40});
    AddText(pieces, "", 34, kSoftInk).SetWrap(false);
    panel.piecesText = &pieces.AddComponent<LocalizeCountedText>();
    const std::string side = std::to_string(piecesPerSide);
    AddText(CentredChild(page, "Grid Size", {220, 50}, {0, -95}), side + " \xC3\x97 " + side, 32, kAccent);
}

Node& BuildSelector(Node& face) {
    Node& viewport = StretchedChild(face, "Select Difficulty Panel");
    viewport.AddComponent<platform::Graphic>().raycastTarget = true; // swipes between the pages land here
    viewport.AddComponent<platform::RectMask2D>();
    Node& content = CentredChild(viewport, "Content", {kPageSpacing, 300});
    // Pages are added at the same spot in the content, in the order of kOffered; their spacing is
    // left to the ScrollSnap, which receives the step below.
    for (int n : PuzzleSizes::kOffered) BuildSizePage(content, n);
    auto& snap = viewport.AddComponent<platform::ScrollSnap>();
    snap.content = &content;
    snap.pageSpacing = kPageSpacing;
    snap.sidePageScale = 0.78f;
    viewport.AddComponent<PellamoDifficultySelector>().scrollSnap = &snap;
    return viewport;
}

// ----- the progress and completion panels -----

// An icon and a value side by side, the value filled in by `Shows` on its first frame.
template <typename Shows> void BuildStat(Node& parent, const char* icon, Vector2 pos) {
    // The icon covers x from -130 to -60 and the value starts at -60, so the left-aligned text
    // begins right at the icon's edge whatever its length. `Shows` has to offer a `text` member
    // that can point at the label.
    Node& row = CentredChild(parent, "Stat", {300, 70}, pos);
    AddText(CentredChild(row, "Icon", {70, 70}, {-95, 0}), icon, 54, kSoftInk);
    Node& value = CentredChild(row, "Value", {220, 70}, {50, 0});
    auto& text = AddText(value, "", 48, kInk, kTitleFont);
    text.SetAlignment(platform::TextAnchor::MiddleLeft);
    value.AddComponent<Shows>().text = &text;
}

// Used by both panels, each of which gets its own copy. Its top is at -135 and the card above ends
// at -90, so 45 stay free between them. Icon and caption are white because they stand outside the
// light card.
void BuildStartOver(Node& panel) {
    Node& node = CentredChild(panel, "Start Over", {420, 70}, {0, -170});
    // The node has no picture of its own, so this bare graphic gives the whole 420 × 70 area
    // something for taps to hit.
    node.AddComponent<platform::Graphic>().raycastTarget = true;
    node.AddComponent<platform::Button>();
    AddText(CentredChild(node, "Icon", {60, 60}, {-170, 0}), kIconReplay, 44, Color::White());
    AddToken(node, "Difficulty_Start_Over", {340, 60}, {40, 0}, 36, Color::White())
        .SetAlignment(platform::TextAnchor::MiddleLeft);
    auto& reset = node.AddComponent<ResetPuzzleProgressInfo>();
    node.AddComponent<ClickAction>().action = [r = platform::Ref<ResetPuzzleProgressInfo>(&reset)] {
        if (r) r->ResetProgressInfo();
    };
    MakeTweenButton(node);
}

Node& BuildProgressPanel(Node& face) {
    Node& panel = StretchedChild(face, "Puzzle Progress Panel");
    Node& card = CentredChild(panel, "Card", {kCardWidth, 280}, {0, 50});
    AddCard(card, kCard, 44);
    Node& track = CentredChild(card, "Progress Track", {kCardWidth - 80, 64}, {0, 55});
    AddCard(track, {0.88f, 0.91f, 0.95f, 1.0f}, 32);
    Node& fill = StretchedChild(track, "Progress Fill");
    auto& fillImage = fill.AddComponent<platform::UiImage>();
    // The sprite has the track's exact size and radius, so the fill's round ends match the
    // track's. With the filled type the bar is revealed from the left instead of being resized,
    // which keeps the left cap's shape at low progress.
    fillImage.SetSprite(RoundedSprite(static_cast<int>(kCardWidth - 80), 64, 32));
    fillImage.color = kAccent;
    fillImage.raycastTarget = false;
    fillImage.type = platform::UiImage::Type::Filled;
    fillImage.fillMethod = platform::UiImage::FillMethod::Horizontal;
    fillImage.fillOrigin = platform::UiImage::FillOrigin::Left;
    // Added after the fill so that the number lies over the bar.
    auto& percent = AddText(StretchedChild(track, "Percent"), "", 44, kInk, kTitleFont);
    percent.SetRichText(true);
    auto& progress = track.AddComponent<ShowPuzzleProgressInfo>();
    progress.text = &percent;
    progress.image = &fillImage;
    BuildStat<ShowPuzzleTime>(card, kIconClock, {-150, -55});
    BuildStat<ShowPuzzlePiecesCount>(card, kIconPieces, {150, -55});
    BuildStartOver(panel);
    return panel;
}

Node& BuildCompletePanel(Node& face, platform::Ref<platform::Text>& nameLabel) {
    Node& panel = StretchedChild(face, "Puzzle Complete Panel");
    Node& card = CentredChild(panel, "Card", {kCardWidth, 280}, {0, 50});
    AddCard(card, kCard, 44);
    // The trophy's centre is at -320 + 90 = -230, so it covers -290 to -170. The name covers -150
    // to 290, which leaves 20 between them and 30 to the card's edge on both sides.
    AddText(CentredChild(card, "Trophy", {120, 120}, {-kCardWidth / 2 + 90, 50}), kIconTrophy, 100, kAccent);
    Node& name = CentredChild(card, "Puzzle Label", {kCardWidth - 200, 130}, {70, 55});
    auto& label = AddText(name, "", 44, kInk, kTitleFont);
    label.SetLineSpacing(0.9f);
    // The caller passes the dialog control's own label reference here, so the control can reach
    // the name without searching the tree.
    nameLabel = &label;
    BuildStat<ShowPuzzleTime>(card, kIconClock, {-150, -75});
    BuildStat<ShowPuzzlePiecesCount>(card, kIconPieces, {150, -75});
    BuildStartOver(panel);
    return panel;
}

// ----- the main button -----

// A pill of any width: a round cap at each end over a middle bar that they overlap, so no
// seam can show. The parts stay out of the button's row layout.
void BuildPill(Node& button, Color color, int height) {
    const float h = static_cast<float>(height);
    // anchor = (anchorMin.x, anchorMax.x); a cap is pivoted on the edge it sits on.
    auto part = [&](const char* name, Vector2 anchor, Vector2 sizeDelta) {
        // Anchors span the button's full height, and the x pair decides the rest: equal values pin
        // a cap to one edge, while 0 and 1 stretch the middle bar with the button.
        Node& n = button.AddChild(name);
        n.SetAnchorMin({anchor.x, 0});
        n.SetAnchorMax({anchor.y, 1});
        n.SetPivot({anchor.x == anchor.y ? anchor.x : 0.5f, 0.5f});
        n.SetSizeDelta(sizeDelta);
        n.AddComponent<platform::LayoutElement>().SetIgnoreLayout(true);
        auto& image = n.AddComponent<platform::UiImage>();
        image.color = color;
        image.raycastTarget = false;
        return &image;
    };
    // The bar is narrower than the button by one height, so it ends at the centres of the caps. At
    // 520 × 170 it runs from 85 to 435, the caps from 0 to 170 and from 350 to 520. Because the
    // parts overlap, the colour must be opaque or the overlaps would show darker.
    part("Middle", {0, 1}, {-h, 0});
    const platform::Sprite cap = RoundedSprite(height, height, h / 2);
    part("Left Cap", {0, 0}, {h, 0})->SetSprite(cap);
    part("Right Cap", {1, 1}, {h, 0})->SetSprite(cap);
}

MyContinueButton& BuildMainButton(Node& canvas, platform::Ref<SelectDifficultyDialogControl> dialog) {
    Node& node = CentredChild(canvas, "Continue Button", {520, 170});
    node.AddComponent<platform::Graphic>().raycastTarget = true;
    node.AddComponent<platform::Button>();
    // The pill comes before the icon and label so that it lies under them.
    BuildPill(node, kAccent, 170);
    auto& row = node.AddComponent<platform::HorizontalLayoutGroup>();
    row.padding = {70, 70, 0, 0};
    row.spacing = 24;
    row.childAlignment = platform::TextAnchor::MiddleCenter;
    row.childControlWidth = true;
    row.childControlHeight = true;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    // The width follows the caption: 70 of padding at each end, the icon, a gap of 24 and the
    // label. The 520 above is just the starting width, which is why the scene's layout keeps the
    // current width when it places the button and checks the neighbour beside it again in each
    // update.
    node.AddComponent<platform::ContentSizeFitter>().horizontalFit =
        platform::ContentSizeFitter::FitMode::PreferredSize;
    Node& icon = node.AddChild("Icon");
    auto& iconText = AddText(icon, kIconShare, 72, Color::White());
    Node& label = node.AddChild("Label");
    auto& labelText = AddText(label, "", 68, Color::White(), kTitleFont);
    // Keeps a short caption from shrinking the button; a longer one still widens it.
    label.AddComponent<platform::LayoutElement>().SetMinWidth(240);
    auto& button = node.AddComponent<MyContinueButton>();
    button.buttonText = &labelText;
    button.buttonIcon = &iconText;
    node.AddComponent<ClickAction>().action = [dialog = std::move(dialog)] {
        if (dialog) dialog->OnButtonClick();
    };
    MakeTweenButton(node);
    return button;
}

} // namespace

void BuildDifficultyScene(platform::Scene& scene) {
    Node& canvas = BuildScreenFrame(scene, "");
    canvas.AddComponent<BackKeyEvent>().backKeyEvent.emplace_back([] { SceneLoader::LoadScene(Scenes::MainMenu); });
    // Stretched over the canvas, so both share one centre. The layout places parts by their offset
    // from the centre, and its offsets therefore fit the header, found through the canvas, as well
    // as the parts built under this node.
    Node& dialogNode = StretchedChild(canvas, "Select Difficulty Dialog");
    dialogNode.AddComponent<SceneLoader>().scene = Scenes::PuzzlePlay;
    auto& dialog = dialogNode.AddComponent<SelectDifficultyDialogControl>();
    dialogNode.AddComponent<SharePuzzleImage>(); // the Share button of a completed puzzle

    // Relies on BuildScreenFrame having made a node named "Title" that carries a Text; renaming it
    // there breaks the lookup here.
    Node& header = *canvas.Find("Title");
    header.GetComponent<platform::Text>()->SetFont(kTitleFont);
    header.GetComponent<platform::Text>()->SetFontSize(64);
    dialog.dialogHeader = &header.AddComponent<TextTruncator>();

    Node& view = BuildPreview(dialogNode, dialog.puzzleGrid);
    // The height has to stay the layout's own constant, because the panels use fixed offsets
    // inside it: the face reaches down to -210 and Start Over already ends at -205. The width is
    // replaced when the layout is applied.
    Node& face = CentredChild(dialogNode, "Face", {1080, DifficultySceneLayout::kFaceHeight});
    dialog.selectDifficultyPanel = &BuildSelector(face);
    dialog.puzzleProgressPanel = &BuildProgressPanel(face);
    dialog.puzzleCompletePanel = &BuildCompletePanel(face, dialog.puzzleLabel);
    MyContinueButton& button = BuildMainButton(dialogNode, &dialog);
    dialog.continueButton = &button;

    // Belongs on the canvas because it takes the surface's size from its own node's rectangle.
    // When it starts it re-anchors the parts assigned below, so the positions their builders gave
    // them don't last; a part left unassigned is skipped.
    auto& layout = canvas.AddComponent<DifficultySceneLayout>();
    layout.backButton = &BuildBackButton(dialogNode);
    layout.deleteButton = &BuildDeleteButton(dialogNode);
    layout.header = &header;
    layout.puzzleView = view.GetComponent<PellamoPuzzleViewLayoutAdjust>();
    layout.faceArea = &face;
    layout.mainButton = &button.node();
    layout.togetherButton = &BuildPlayTogetherButton(dialogNode);
    BuildBannerAreaSpacer(canvas);
}

} // namespace pellamo
