// The "Main Menu" scene: the puzzle menu. A header with the view's title, a back button (in a
// category) and the settings button; the scrolling grid of tiles; and a bar of large buttons
// that switch between Discover, Categories and My Puzzles.
#include <memory>
#include <string>

#include "catalogue/AppVersionHistory.h"
#include "services/AnalyticsStartValues.h"
#include "services/OnlineServicesStarter.h"
#include "catalogue/DaysFromInstall.h"
#include "catalogue/ShowCategoryProgress.h"
#include "menus/AddPhotoTile.h"
#include "menus/PellamoMenuControl.h"
#include "menus/PellamoMenuItem.h"
#include "menus/PellamoMenuLargeButton.h"
#include "menus/PellamoMenuLayoutAdjust.h"
#include "menus/PellamoMenuScreenLayout.h"
#include "menus/PellamoMenuSprites.h"
#include "menus/UiPalette.h"
#include "menus/UiParts.h"
#include "platform/core/Scene.h"
#include "platform/sdk/PhotoPicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/CoopDialogs.h"
#include "services/online/OnlineClient.h"
#include "shell/MyPopup.h"
#include "shell/MyPopupOpener.h"
#include "scenes/ClickAction.h"
#include "scenes/DialogParts.h"
#include "scenes/MusicAndSounds.h"
#include "scenes/PlaySceneParts.h"
#include "scenes/SceneBuilders.h"
#include "scenes/RatingDialogs.h"
#include "scenes/ServiceDialogs.h"
#include "scenes/TweenButtons.h"
#include "shell/AutoScrollRectLayoutUpdater.h"
#include "shell/LocalizeText.h"
#include "shell/MainUiRoot.h"
#include "shell/NativeShowToast.h"
#include "shell/QuitOnDoubleBackKey.h"
#include "shell/ResizeEvent.h"
#include "shell/SceneLoader.h"
#include "shell/TextTruncator.h"

namespace pellamo {
namespace {

using platform::Color;
using platform::Node;
using platform::Vector2;
using playscene::CentredChild;
using playscene::StretchedChild;

// The menu's palette: soft sky background, a blue accent, warm badges.
using ui::kAccent;
using ui::kBackground;
using ui::kShadow;
constexpr Color kBar{1.0f, 1.0f, 1.0f, 1.0f};
// Fills the picture frame of a tile for as long as its picture is still transparent.
constexpr Color kPlaceholder{0.86f, 0.89f, 0.95f, 1.0f};
constexpr Color kBadge{1.0f, 0.6f, 0.24f, 1.0f};
constexpr Color kDaily{0.94f, 0.36f, 0.34f, 1.0f};
constexpr Color kDailyInk{0.2f, 0.16f, 0.2f, 1.0f};
using ui::kGold;
constexpr Color kProgress{0.33f, 0.8f, 0.5f, 1.0f};
using ui::kMutedText;

// Given both to the header bar and to PellamoMenuScreenLayout, so the two agree on where the
// header ends.
constexpr float kHeaderHeight = 170.0f;
constexpr float kBarHeight = 200.0f;

// Icons of the MaterialIcons font (assets/Fonts/icons.csv).
using ui::kIconBack;
constexpr const char* kIconSettings = "\xEE\xA2\xB8";
constexpr const char* kIconJoin = "\xEE\x9F\xB0"; // group add
constexpr const char* kIconGrid = "\xEE\x97\x83";
constexpr const char* kIconCategory = "\xEE\x95\xB4";
constexpr const char* kIconFolder = "\xEE\x8B\x87";
using ui::kIconPieces;
using ui::kIconStar;
constexpr const char* kIconPlay = "\xEE\x80\xB7";
constexpr const char* kIconToday = "\xEE\xA3\x9F";
constexpr const char* kIconFlame = "\xEE\xA0\x8E";
constexpr const char* kIconAddPhoto = "\xEE\x90\xBE"; // add_photo_alternate

using ui::AnchoredChild;
using ui::InsetChild;
using ui::Label;
using ui::Rounded;

// A round header button showing `icon`, at the header's left or right.
Node& HeaderButton(Node& header, const std::string& name, float anchorX, const char* icon,
                   std::function<void()> action) {
    // The 28 unit margin points inwards from either edge: anchorX 0 gives +28 and anchorX 1 gives
    // -28. A second button on the same side lands on the first until the caller moves it, as
    // BuildHeader does for Join.
    Node& button = AnchoredChild(header, name, {anchorX, 0.5f}, {124, 124}, {anchorX < 0.5f ? 28.0f : -28.0f, 0});
    Rounded(button, 62, {1, 1, 1, 0.22f}, true);
    button.AddComponent<platform::Button>();
    button.AddComponent<ClickAction>().action = std::move(action);
    Label(StretchedChild(button, "Icon"), icon, 72, Color::White(), ui::kIconFont);
    MakeTweenButton(button);
    return button;
}

// ----- tiles -----

void AddPiecesBadge(Node& tile, PellamoMenuItem& item) {
    // Puts the piece count in the tile's top left corner and a star in the top right. The radius
    // of 33 is half the height of 66, which makes the badge a pill. The text starts empty, and the
    // item receives the badge, its text and the star as separate fields.
    Node& badge = AnchoredChild(tile, "Pieces Badge", {0, 1}, {196, 66}, {26, -26});
    Rounded(badge, 33, kBadge);
    Label(AnchoredChild(badge, "Icon", {0, 0.5f}, {48, 48}, {14, 0}), kIconPieces, 40, Color::White(), ui::kIconFont);
    Node& text = StretchedChild(badge, "Pieces Text");
    text.SetOffsetMin({58, 0});
    text.SetOffsetMax({-12, 0});
    item.puzzlePiecesIcon = badge;
    item.puzzlePiecesText = Label(text, "", 36, Color::White(), ui::kBoldFont);

    Node& star = AnchoredChild(tile, "Star", {1, 1}, {84, 84}, {-24, -24});
    Rounded(star, 42, kGold);
    Label(StretchedChild(star, "Icon"), kIconStar, 56, Color::White(), ui::kIconFont);
    item.puzzlePiecesStar = star;
}

// The puzzle of the day's badges at the tile's foot: "today", and the streak while there is one.
void AddDailyBadge(Node& tile, PellamoMenuItem& item) {
    // The progress bar takes the strip from 34 to 54 above the tile's foot, so a badge starting at
    // 70 clears it by 16. The streak is a node of its own beside "today", so it can be hidden
    // without the rest.
    Node& badge = AnchoredChild(tile, "Daily Badge", {0, 0}, {440, 66}, {26, 70});
    badge.SetPivot({0, 0});
    Node& today = AnchoredChild(badge, "Today", {0, 0.5f}, {290, 66});
    today.SetPivot({0, 0.5f});
    Rounded(today, 33, kDaily);
    Label(AnchoredChild(today, "Icon", {0, 0.5f}, {48, 48}, {14, 0}), kIconToday, 40, Color::White(), ui::kIconFont);
    // No key is handed to LocalizeText below; the token appears only as this node's name, so
    // renaming the node would lose the text.
    Node& text = StretchedChild(today, "Daily_Today");
    text.SetOffsetMin({62, 0});
    text.SetOffsetMax({-14, 0});
    Label(text, "", 34, Color::White(), ui::kBoldFont);
    text.AddComponent<LocalizeText>();

    // Starts at 302, which is the 290 of "today" plus a gap of 12, and ends at 438, inside the 440
    // of the badge.
    Node& streak = AnchoredChild(badge, "Streak", {0, 0.5f}, {136, 66}, {302, 0});
    streak.SetPivot({0, 0.5f});
    Rounded(streak, 33, Color::White());
    Label(AnchoredChild(streak, "Icon", {0, 0.5f}, {48, 48}, {12, 0}), kIconFlame, 42, kDaily, ui::kIconFont);
    Node& count = StretchedChild(streak, "Streak Text");
    count.SetOffsetMin({58, 0});
    count.SetOffsetMax({-12, 0});
    item.dailyStreakText = Label(count, "", 36, kDailyInk, ui::kBoldFont);
    item.dailyStreak = streak;
    item.dailyBadge = badge;
    // Hidden from the start, so a tile that is not the puzzle of the day needs no extra step to
    // look plain.
    badge.SetActive(false);
}

void AddProgressBar(Node& tile, PellamoMenuItem& item) {
    Node& bar = StretchedChild(tile, "Progress");
    // Pulling the upper anchor down to 0 turns the stretched node into a strip along the tile's
    // foot. Both vertical offsets then count from the bottom edge: 34 to 54, a bar 20 high whose
    // radius of 10 gives round ends.
    bar.SetAnchorMax({1, 0});
    bar.SetPivot({0.5f, 0});
    bar.SetOffsetMin({34, 34});
    bar.SetOffsetMax({-34, 34 + 20});
    Rounded(bar, 10, {0.1f, 0.14f, 0.3f, 0.45f});
    Node& fill = StretchedChild(bar, "Fill");
    Rounded(fill, 10, kProgress);
    auto& slider = bar.AddComponent<platform::Slider>();
    slider.fillRect = fill;
    // The slider only displays a value here; a drag that starts on it must not change the progress
    // shown.
    slider.SetInteractable(false);
    item.progressSlider = slider;
}

// Adds what a category tile shows: a name band over the picture and a progress ring in the corner.
// `picture` is the frame, so the band follows the picture as its sibling and is drawn over it,
// while the ring hangs on the tile itself and is not tied to the frame's inset.
void AddCategoryParts(Node& picture, Node& tile, PellamoMenuItem& item) {
    Node& band = StretchedChild(picture, "Label Area");
    // The band covers the lowest quarter of the frame at any tile size.
    band.SetAnchorMax({1, 0.25f});
    Rounded(band, 24, {0.08f, 0.1f, 0.22f, 0.58f}, false, true);
    Node& text = InsetChild(band, "Label", 8);
    auto& label = Label(text, "", 46, Color::White(), ui::kTitleFont);
    item.label = label;
    item.labelPlaceholder = band;

    Node& badge = AnchoredChild(tile, "Category Progress", {1, 1}, {112, 112}, {-20, -20});
    auto& ring = badge.AddComponent<platform::UiImage>();
    // A radius of 56 on a 112 square is a full disc. The radial fill uncovers it from the top, and
    // the inner disc, inset by 9 and so 94 wide with radius 47, covers the middle, which leaves a
    // ring 9 wide.
    ring.SetSprite(PellamoMenuSprites::RoundedRect(56));
    ring.type = platform::UiImage::Type::Filled;
    ring.fillMethod = platform::UiImage::FillMethod::Radial360;
    ring.fillOrigin = platform::UiImage::FillOrigin::Top;
    ring.color = kProgress;
    ring.raycastTarget = false;
    Node& inner = InsetChild(badge, "Inner", 9);
    Rounded(inner, 47, Color::White());
    auto& percent = Label(StretchedChild(inner, "Percent"), "", 34, kMutedText, ui::kBoldFont);
    percent.SetRichText(true);
    // Star and percentage fill the same disc, so just one of them can be readable at a time;
    // ShowCategoryProgress receives both.
    Node& star = StretchedChild(inner, "Star");
    Label(star, kIconStar, 60, kGold, ui::kIconFont);
    auto& progress = badge.AddComponent<ShowCategoryProgress>();
    progress.image = ring;
    progress.text = percent;
    progress.star = star;
    item.categoryProgress = progress;
}

// The template PellamoMenuControl gets for its tiles. Children are drawn in the order they are
// added: shadow, white card, picture frame, then the badges and the bar on top. Each helper builds
// its part and stores the references in the item, so a new part needs both a node here and a field
// there.
PellamoMenuItem& MakeMenuItem(Node& content) {
    platform::DeferAwakeScope scope; // wire the fields before the item's Awake
    Node& tile = content.AddChild("Menu Item");
    Node& shadow = StretchedChild(tile, "Shadow");
    // Both vertical offsets are negative, so the shadow sits lower than the card: it shows 10
    // below the foot and stays 2 short of the top.
    shadow.SetOffsetMin({0, -10});
    shadow.SetOffsetMax({0, -2});
    Rounded(shadow, 30, kShadow);
    Rounded(StretchedChild(tile, "Card"), 30, Color::White(), true);
    Node& frame = InsetChild(tile, "Picture Frame", 12);
    Rounded(frame, 22, kPlaceholder);
    Node& picture = StretchedChild(frame, "Picture");
    auto& raw = picture.AddComponent<platform::RawImage>();
    raw.color = Color::Clear(); // shown once the picture arrives
    raw.raycastTarget = false;

    auto& item = tile.AddComponent<PellamoMenuItem>();
    item.rawImage = raw;
    item.button = tile.AddComponent<platform::Button>();
    AddCategoryParts(frame, tile, item);
    AddPiecesBadge(tile, item);
    AddProgressBar(tile, item);
    AddDailyBadge(tile, item);
    return item;
}

// The first tile of My Puzzles: a soft accent card with the add-photo glyph, a title and the
// hint that says how to add one.
void MakeAddPhotoTile(Node& content) {
    platform::DeferAwakeScope scope; // wire the fields before the tile's Awake
    Node& tile = content.AddChild("Add Photo Tile");
    tile.SetLocalScale({1, 1, 1});
    Node& shadow = StretchedChild(tile, "Shadow");
    shadow.SetOffsetMin({0, -10});
    shadow.SetOffsetMax({0, -2});
    Rounded(shadow, 30, kShadow);
    Rounded(StretchedChild(tile, "Card"), 30, Color::White(), true);
    Node& frame = InsetChild(tile, "Frame", 12);
    Rounded(frame, 22, {kAccent.r, kAccent.g, kAccent.b, 0.1f});
    // The vertical anchors of the circle, title and hint are fractions of the frame's height, so
    // the three spread out with the tile while their own sizes stay fixed.
    Node& circle = AnchoredChild(frame, "Icon", {0.5f, 0.685f}, {150, 150});
    Rounded(circle, 75, kAccent);
    Label(StretchedChild(circle, "Glyph"), kIconAddPhoto, 92, Color::White(), ui::kIconFont);
    Node& title = AnchoredChild(frame, "Photo_Add_Title", {0.5f, 0.345f}, {420, 64});
    dialog::TokenLabel(title, "Photo_Add_Title", 42, kAccent, true);
    Node& hint = AnchoredChild(frame, "Photo_Add_Hint", {0.5f, 0.13f}, {420, 84});
    // The browser has a file chooser behind the tap; desktop takes a photo dropped on the window.
    dialog::TokenLabel(hint, platform::PhotoPicker::kAvailable ? "Photo_Add_Hint_Web" : "Photo_Add_Hint", 28,
                       kMutedText, false);
    auto& add = tile.AddComponent<AddPhotoTile>();
    add.button = tile.AddComponent<platform::Button>();
}

// ----- the grid -----

Node& BuildGrid(Node& canvas) {
    // Builds the scroll view and the grid inside it, and answers the grid, not the view; callers
    // reach the view through parent(). The view is its own viewport, so the mask on it clips the
    // tiles at the edge of the scrolling area.
    Node& view = StretchedChild(canvas, "Menu Scroll"); // sized by PellamoMenuScreenLayout
    auto& hitArea = view.AddComponent<platform::UiImage>();
    hitArea.color = Color::Clear(); // drags on the gaps between tiles scroll too
    view.AddComponent<platform::RectMask2D>();
    auto& scroll = view.AddComponent<platform::ScrollRect>();
    scroll.horizontal = false;
    scroll.viewport = view;
    scroll.scrollSensitivity = 60.0f;

    Node& content = view.AddChild("Menu Grid");
    // The grid is as wide as the view and hangs from its top edge. With the pivot at the top, the
    // height that ContentSizeFitter works out from the rows grows downwards, so the first row
    // stays in place as tiles are added.
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    scroll.content = content;
    content.AddComponent<platform::GridLayoutGroup>().childAlignment = platform::TextAnchor::UpperCenter;
    content.AddComponent<platform::ContentSizeFitter>().verticalFit =
        platform::ContentSizeFitter::FitMode::PreferredSize;
    content.AddComponent<PellamoMenuLayoutAdjust>().spacingK = 0.06f;
    content.AddComponent<platform::CanvasGroup>();
    // Added after scroll.content is set, because a component outside a DeferAwakeScope may wake as
    // soon as it is added.
    view.AddComponent<AutoScrollRectLayoutUpdater>(); // takes the scroll view's content
    return content;
}

Node& BuildStartMessage(Node& canvas) {
    // The caller passes the scroll view as `canvas`, so the message is a sibling of the grid: it
    // is drawn over the tiles and does not scroll with them.
    Node& message = CentredChild(canvas, "Start Puzzle Message", {820, 520}, {0, 40});
    Node& circle = AnchoredChild(message, "Icon", {0.5f, 1}, {200, 200});
    Rounded(circle, 100, {kAccent.r, kAccent.g, kAccent.b, 0.14f});
    Label(StretchedChild(circle, "Glyph"), kIconPlay, 130, kAccent, ui::kIconFont);
    Node& text = StretchedChild(message, "Start_Puzzle_Message");
    // Starts the text 230 down, 30 below the circle of 200, which leaves 290 of the 520 for the
    // wrapped lines.
    text.SetOffsetMax({0, -230});
    auto& label = Label(text, "", 50, kMutedText, ui::kTitleFont, platform::TextAnchor::UpperCenter);
    label.SetWrap(true);
    text.AddComponent<LocalizeText>();
    message.SetActive(false);
    return message;
}

// ----- header and large buttons -----

void BuildHeader(Node& canvas, PellamoMenuControl& control) {
    Node& header = ui::HeaderBar(canvas, kHeaderHeight, kAccent);
    Node& title = StretchedChild(header, "Header Label");
    // A header button ends 28 + 124 = 152 from the edge, so 180 leaves 28 free. Both sides get the
    // same inset to keep the title centred.
    title.SetOffsetMin({180, 0});
    title.SetOffsetMax({-180, 0});
    Label(title, "", 62, Color::White(), ui::kTitleFont);
    control.labelHeader = title.AddComponent<TextTruncator>();
    // The button's action holds a Ref and tests it, so a tap after the control has gone does
    // nothing.
    platform::Ref<PellamoMenuControl> menu = control;
    control.buttonBack = HeaderButton(header, "Button Back", 0, kIconBack, [menu] {
        if (menu) menu->OnButtonBackPressed();
    });
    // The settings screen (language and sound) opens from the header's right.
    HeaderButton(header, "Button Settings", 1, kIconSettings, [] { SceneLoader::LoadScene(Scenes::Settings); });
    // With a game server, "Join" opens the card where a friend's room code is entered.
    if (!OnlineClient::Enabled()) return;
    // The action must exist before the button, but the opener is added to the button afterwards.
    // The shared box joins the two: the action captures it empty, and the last line of this
    // function fills it. A tap before that would do nothing.
    auto opens = std::make_shared<platform::Ref<MyPopupOpener>>();
    Node& join = HeaderButton(header, "Button Join Room", 1, kIconJoin, [opens] {
        if (*opens) (*opens)->OpenPopup();
    });
    // Moves Join clear of the settings button: 124 for its width and a gap of 20. Join then ends
    // 28 + 144 + 124 = 296 from the edge, so the title's inset grows to 320, again on both sides.
    join.SetAnchoredPosition(join.anchoredPosition() - Vector2{144, 0});
    title.SetOffsetMin({320, 0});
    title.SetOffsetMax({-320, 0});
    auto& opener = join.AddComponent<MyPopupOpener>();
    opener.popupTemplate = [](Node& parent) -> MyPopup& { return JoinRoomPopup(parent); };
    *opens = &opener;
}

// `token` names the button node and the caption node, and the caption's LocalizeText is given
// nothing else, so it must be a valid text token. The clear image makes the whole area touchable,
// not just the icon and the words.
Node& BuildLargeButton(Node& bar, const char* token, const char* icon, MenuState state) {
    Node& node = StretchedChild(bar, std::string("Button ") + token); // placed by PellamoMenuScreenLayout
    auto& hit = node.AddComponent<platform::UiImage>();
    hit.color = Color::Clear();
    node.AddComponent<platform::Button>();
    auto& button = node.AddComponent<PellamoMenuLargeButton>();
    button.menuState = state;
    button.soundId = "Button";
    // Added before the icon and caption so that it lies behind them. Around the centre the icon
    // spans -12 to 68 and the caption -72 to -16, both within the pill's 82 either way.
    Node& pill = CentredChild(node, "Selected", {300, 164});
    button.selectedBackground = Rounded(pill, 40, kAccent);
    button.icon = Label(CentredChild(node, "Icon", {120, 80}, {0, 28}), icon, 68, kMutedText, ui::kIconFont);
    Node& caption = CentredChild(node, token, {330, 56}, {0, -44});
    button.caption = Label(caption, "", 34, kMutedText, ui::kTitleFont);
    caption.AddComponent<LocalizeText>();
    return node;
}

// The bar of large buttons: along the bottom in portrait, down the left in landscape.
void BuildLargeButtons(Node& canvas, Node& scrollView) {
    Node& bar = canvas.AddChild("Large Buttons");
    Node& shadow = StretchedChild(bar, "Shadow");
    shadow.SetOffsetMax({10, 10}); // shows above the bottom bar, or right of the column
    Rounded(shadow, 1, kShadow);
    Rounded(StretchedChild(bar, "Bar"), 1, kBar, true);
    auto& layout = canvas.AddComponent<PellamoMenuScreenLayout>();
    layout.bar = bar;
    layout.scrollView = scrollView;
    layout.headerHeight = kHeaderHeight;
    layout.barHeight = kBarHeight;
    // The order of this list is the order in which the layout receives the buttons.
    layout.buttons = {BuildLargeButton(bar, "Discover", kIconGrid, MenuState::Discover),
                      BuildLargeButton(bar, "Category", kIconCategory, MenuState::Categories),
                      BuildLargeButton(bar, "My_Puzzles", kIconFolder, MenuState::MyPuzzles)};
    // The fields are filled in after the component was added, so the layout is applied by hand
    // once the bar, the scroll view and the buttons are all known.
    layout.Apply();
}

// The services that start with the first scene; the reporter is a root of its own because it
// outlives the scene until it has reported.
void BuildOnlineServices(platform::Scene& scene) {
    scene.CreateRoot("Online Services").AddComponent<OnlineServicesStarter>();
    scene.CreateRoot("Analytics Start Values").AddComponent<AnalyticsStartValues>();
}

} // namespace

// Builds the whole menu under one canvas. The order of the calls is also the drawing order, from
// the grid up to the terms dialog, so a new part belongs at the depth where it should appear. The
// grid comes first also because the message, the control and the bar's layout need it.
void BuildMainMenuScene(platform::Scene& scene) {
    Node& canvas = BuildCanvas(scene, kBackground);
    Node& quit = canvas.AddChild("Back Quit");
    quit.AddComponent<NativeShowToast>();
    quit.AddComponent<QuitOnDoubleBackKey>();
    canvas.AddComponent<SceneLoader>().scene = Scenes::SelectDifficulty;
    Node& counters = canvas.AddChild("Run Counters");
    counters.AddComponent<AppVersionHistory>();
    counters.AddComponent<DaysFromInstall>();
    AddMusicAndSounds(scene);

    Node& content = BuildGrid(canvas);
    Node& message = BuildStartMessage(*content.parent());
    // The control lives on the grid node and gets the two tile builders as functions, so it can
    // make tiles when it needs them; no tile is built here.
    auto& control = content.AddComponent<PellamoMenuControl>();
    control.itemTemplate = MakeMenuItem;
    control.addPhotoTemplate = MakeAddPhotoTile;
    control.Start_Puzzle_Message = message;
    BuildLargeButtons(canvas, *content.parent());
    BuildHeader(canvas, control); // over the bar's shadow
    BuildBannerAreaSpacer(canvas);
    BuildOnlineServices(scene);
    BuildRatingFlow(canvas);
    // The dialog is built first, as the argument, and its result is handed to the ad schedule.
    BuildAdSchedule(scene, BuildTermsAndPrivacyDialog(canvas)); // the dialog over everything
}

} // namespace pellamo
