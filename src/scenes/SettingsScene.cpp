// The "Scene Settings" screen: music on/off and its volume, the game sounds, the hint picture,
// the language menu, the table colour, the way to the credits page and the card about the game
// (its documents, rating and contact), as rounded cards under the accent header.
#include "menus/UiParts.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiImage.h"
#include "scenes/AboutCard.h"
#include "scenes/AccessibilityCard.h"
#include "scenes/ClickAction.h"
#include "scenes/CreditsPage.h"
#include "scenes/LanguageDropdown.h"
#include "scenes/LinkDialogs.h"
#include "scenes/MusicAndSounds.h"
#include "scenes/PlaySceneParts.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ServiceDialogs.h"
#include "scenes/SettingsColumnsLayout.h"
#include "scenes/SettingsWidgets.h"
#include "scenes/TweenButtons.h"
#include "shell/BackKeyEvent.h"
#include "shell/HideIfNotChristmas.h"
#include "shell/LocalizeText.h"
#include "shell/MainUiRoot.h"
#include "shell/ResizeEvent.h"
#include "shell/SceneLoader.h"
#include "shell/SetGhostImageOnOff.h"
#include "shell/SetImageHintOnOff.h"
#include "shell/SetMusicOnOff.h"
#include "shell/SetMusicVolume.h"
#include "shell/SetShowTimerOnOff.h"
#include "shell/SetSoundOnOff.h"
#include "shell/SetTableColor.h"
#include "shell/TableColors.h"

namespace pellamo {
namespace {

using platform::Color;
using platform::Node;
using playscene::StretchedChild;
using namespace settingsui;

constexpr float kRowHeight = 150.0f;
constexpr float kGap = 36.0f;
constexpr Color kMusicTint{0.55f, 0.36f, 0.9f, 1.0f};
constexpr Color kSoundTint{1.0f, 0.55f, 0.22f, 1.0f};
constexpr Color kHintTint{0.2f, 0.7f, 0.5f, 1.0f};
constexpr Color kFestiveTint{0.85f, 0.25f, 0.3f, 1.0f};
constexpr Color kTableTint{0.16f, 0.45f, 0.62f, 1.0f};
constexpr const char* kIconPalette = "\xEE\x90\x8A";
constexpr const char* kIconCheck = "\xEE\x97\x8A";
constexpr const char* kIconTimer = "\xEE\x90\xA5";
constexpr const char* kIconGhost = "\xEE\xA4\x9C";
// Six swatches fit a phone's row with 16 units between their rings.
constexpr float kSwatch = 88.0f;
// Margin round the 88-unit face, making a swatch's box 88 + 2 * 10 = 108 units wide. On the chosen
// swatch the accent ring takes the outer 5 units of it and a white gap the inner 5.
constexpr float kRing = 10.0f;
// BuildSwatch sends every index from 3 on to the lower line, so the two lines hold six colours at
// most: index 6 would land on the place of index 3.
constexpr int kSwatchesPerLine = 3;

// A row of `card` at `top` (from the card's top) of the standard height.
Node& Row(Node& card, const std::string& name, float top) {
    Node& row = StretchedChild(card, name);
    // With both anchors on the card's top edge, the height comes from the size alone and an x size
    // of 0 means the card's full width. A `top` of 150 puts the row from 150 to 300 units below
    // that edge; the sign turns because y grows upwards.
    row.SetAnchorMin({0, 1});
    row.SetPivot({0.5f, 1});
    row.SetSizeDelta({0, kRowHeight});
    row.SetAnchoredPosition({0, -top});
    return row;
}

// A switch row: icon, caption and a switch carrying the setting component T.
template <typename T>
void SwitchRow(Node& row, const char* icon, Color tint, const char* token, const std::string& switchName) {
    RowIcon(row, icon, tint);
    RowCaption(row, token, 210);
    platform::DeferAwakeScope scope; // the toggle exists before its setting reads into it
    Switch(row, switchName).AddComponent<T>();
}

// Music: on/off, and below a divider the volume slider.
Node& BuildMusicCard(Node& column) {
    Node& card = Card(column, "Music Card", 0, 2 * kRowHeight);
    SwitchRow<SetMusicOnOff>(Row(card, "Music Row", 0), kIconMusic, kMusicTint, "Music_Label", "Music Toggle");
    Node& divider = StretchedChild(card, "Divider");
    divider.SetAnchorMin({0, 1});
    divider.SetPivot({0.5f, 1});
    divider.SetOffsetMin({32, -kRowHeight - 3});
    divider.SetOffsetMax({-32, -kRowHeight});
    divider.AddComponent<platform::UiImage>().color = kBackground;
    Node& volume = Row(card, "Volume Row", kRowHeight);
    VolumeSlider(volume).AddComponent<SetMusicVolume>();
    return card;
}

// Builds a one-row card and leaves the right end of the row to `add`, which runs last. That is a
// plain function pointer, so the lambdas passed in cannot capture anything; each opens its own
// DeferAwakeScope so that the toggle and its setting wake together.
Node& BuildSwitchCard(Node& column, const char* name, const char* icon, Color tint, const char* token,
                      void (*add)(Node&)) {
    Node& card = Card(column, name, 0, kRowHeight);
    Node& row = Row(card, "Row", 0);
    RowIcon(row, icon, tint);
    RowCaption(row, token, 210);
    add(row);
    return card;
}

Node& BuildLanguageCard(Node& column) {
    Node& card = Card(column, "Language Card", 0, kRowHeight);
    Node& row = Row(card, "Language Row", 0);
    RowIcon(row, kIconLanguage, kAccent);
    RowCaption(row, "Language_Label", 470);
    Node& menu = BuildLanguageDropdown(row);
    // The menu is placed anew for this row: pinned to the right middle, 430 wide and 26 from the
    // edge, it takes 456 units, within the 470 the caption leaves free.
    menu.SetAnchorMin({1, 0.5f});
    menu.SetAnchorMax({1, 0.5f});
    menu.SetPivot({1, 0.5f});
    menu.SetSizeDelta({430, 110});
    menu.SetAnchoredPosition({-26, 0});
    return card;
}

// One round swatch of table colour `index` in `row`, with its selection ring and tick.
void BuildSwatch(Node& row, int index, SetTableColor& chooser) {
    const TableColor& colour = TableColors::Get(index);
    // Two lines of three: wide gaps between the rings, even on the narrow cards of landscape.
    const float column = (static_cast<float>(index % kSwatchesPerLine) + 0.5f) / static_cast<float>(kSwatchesPerLine);
    // Index 4, for example: 4 % 3 = 1 gives (1 + 0.5) / 3 = 0.5, the middle column, and being past
    // the first three it goes to the lower line.
    const float line = index < kSwatchesPerLine ? 1.0f : -1.0f;
    // The line centres lie 44 + 10 + 12 = 66 units above and below the middle, so the 108-unit
    // boxes of the two lines stay 24 apart.
    Node& swatch = AnchoredChild(row, std::string("Swatch ") + colour.token, {column, 0.5f},
                                 {kSwatch + 2 * kRing, kSwatch + 2 * kRing}, {0, line * (kSwatch / 2 + kRing + 12)});
    // The ring is a full accent disc with a smaller white disc over it, and the face follows on
    // top, so the order of creation matters. Each corner radius is half its box (54, 49, 44, 41),
    // which makes them round.
    Node& mark = StretchedChild(swatch, "Selected");
    Rounded(mark, static_cast<int>(kSwatch / 2 + kRing), kAccent);
    Rounded(ui::InsetChild(mark, "Gap", 5), static_cast<int>(kSwatch / 2 + kRing - 5), Color::White());
    Node& face = ui::InsetChild(swatch, "Face", kRing);
    Rounded(face, static_cast<int>(kSwatch / 2), kTrack, true); // a thin outline keeps the light one visible
    Rounded(ui::InsetChild(face, "Colour", 3), static_cast<int>(kSwatch / 2 - 3), colour.table);
    // Picks a tick that contrasts with the table: 0.9, 0.85, 0.7 adds up to 2.45 and gets the dark
    // tick, while 0.16, 0.45, 0.62 adds up to 1.23 and gets the white one.
    const bool light = colour.table.r + colour.table.g + colour.table.b > 1.8f;
    Node& tick = StretchedChild(swatch, "Tick");
    Label(tick, kIconCheck, 48, light ? kText : Color::White(), kIconFont, platform::TextAnchor::MiddleCenter);
    swatch.AddComponent<platform::Button>();
    // The action outlives this call, so it keeps a Ref it can test on each press; the plain
    // reference would dangle once the chooser is gone.
    platform::Ref<SetTableColor> target(&chooser);
    swatch.AddComponent<ClickAction>().action = [target, index] {
        if (target) target->Choose(index);
    };
    // Must follow the ClickAction: called without `onClick`, it takes over that component's action
    // and removes both it and the Button.
    MakeTweenButton(swatch);
    // BuildTableColorCard calls this in index order, so marks[i] and ticks[i] belong to colour i;
    // the two lists must grow together.
    chooser.marks.emplace_back(mark);
    chooser.ticks.emplace_back(tick);
}

// The table colour: its caption and the chosen colour's name, then a row of swatches.
Node& BuildTableColorCard(Node& column) {
    Node& card = Card(column, "Table Color Card", 0, 2 * kRowHeight + 110);
    Node& top = Row(card, "Table Color Row", 0);
    RowIcon(top, kIconPalette, kTableTint);
    RowCaption(top, "Table_Color_Label", 330);
    Node& name = AnchoredChild(top, "Table Color Name", {1, 0.5f}, {300, 80}, {-36, 0});
    name.SetPivot({1, 0.5f});
    auto& nameText = Label(name, "", 40, kMutedText, kBodyFont, platform::TextAnchor::MiddleRight);
    Node& swatches = Row(card, "Table Color Swatches", kRowHeight - 14);
    // The standard row is made taller to hold two lines: it starts 136 units down and is 260 high,
    // so it ends at 396, 14 above the card's bottom at 410.
    swatches.SetSizeDelta({0, 2 * kRowHeight - 40});
    swatches.SetOffsetMin({24, swatches.offsetMin().y});
    swatches.SetOffsetMax({-24, swatches.offsetMax().y});
    platform::DeferAwakeScope scope; // the marks exist before the chooser shows the setting
    auto& chooser = swatches.AddComponent<SetTableColor>();
    chooser.nameLabel = nameText;
    for (int i = 0; i < static_cast<int>(TableColors::kAll.size()); ++i) BuildSwatch(swatches, i, chooser);
    return card;
}

// The whole card is the button that opens the credits page.
Node& BuildCreditsCard(Node& column, Node& canvas) {
    Node& card = Card(column, "Credits Button", 0, kRowHeight);
    // The tween button needs a graphic that takes hits, so the white background gets that role. It
    // is looked up by the name Card() gives it, so that name must stay the same in both places.
    card.Find("Card")->GetComponent<platform::UiImage>()->raycastTarget = true;
    Node& row = Row(card, "Row", 0);
    RowIcon(row, kIconInfo, kAccent);
    RowCaption(row, "Credits_Label", 120);
    Node& chevron = AnchoredChild(row, "Chevron", {1, 0.5f}, {80, 80}, {-36, 0});
    Label(chevron, kIconChevron, 64, kMutedText, kIconFont, platform::TextAnchor::MiddleCenter);
    platform::Ref<Node> root = canvas;
    card.AddComponent<platform::Button>();
    card.AddComponent<ClickAction>().action = [root] {
        if (root) OpenCreditsPage(*root);
    };
    MakeTweenButton(card);
    return card;
}

// A festive greeting under the cards, shown in December and January only.
Node& BuildSeasonGreeting(Node& column) {
    Node& greeting = AnchoredChild(column, "Season Greeting", {0.5f, 1}, {kCardWidth, 90});
    Node& left = AnchoredChild(greeting, "Snow Left", {0, 0.5f}, {80, 80}, {150, 0});
    Label(left, kIconSnow, 56, kFestiveTint, kIconFont, platform::TextAnchor::MiddleCenter);
    Node& right = AnchoredChild(greeting, "Snow Right", {1, 0.5f}, {80, 80}, {-150, 0});
    Label(right, kIconSnow, 56, kFestiveTint, kIconFont, platform::TextAnchor::MiddleCenter);
    Node& text = StretchedChild(greeting, "Season_Greeting");
    // Each snowflake covers 150 to 230 units from its side, so the text gets the 940 - 2 * 230 =
    // 480 units between them.
    text.SetOffsetMin({230, 0});
    text.SetOffsetMax({-230, 0});
    Label(text, "", 44, kFestiveTint, kTitleFont, platform::TextAnchor::MiddleCenter);
    text.AddComponent<LocalizeText>();
    greeting.AddComponent<HideIfNotChristmas>();
    return greeting;
}

void GoBack() {
    SceneLoader::LoadScene(Scenes::MainMenu);
}

} // namespace

// Cards are built at top 0 and get their places from the layout's three lists, so the order of the
// calls below is the order on the screen. In one column that runs left, right, tail: music comes
// first and the season greeting last.
void BuildSettingsScene(platform::Scene& scene) {
    AddMusicAndSounds(scene);
    Node& canvas = BuildCanvas(scene, kBackground);
    Node& column = ScrollColumn(canvas, kHeaderHeight);
    // The layout sits on the column itself, the direct parent of the cards:
    // TextSizeRowLayout::Apply looks for it on its card's parent to have the cards stacked again
    // after the text size changes.
    auto& layout = column.AddComponent<SettingsColumnsLayout>();
    layout.gap = kGap;
    layout.left.emplace_back(BuildMusicCard(column));
    layout.left.emplace_back(
        BuildSwitchCard(column, "Sound Card", kIconVolumeUp, kSoundTint, "Sounds_Label", [](Node& row) {
            platform::DeferAwakeScope scope;
            Switch(row, "Sound Toggle").AddComponent<SetSoundOnOff>();
        }));
    layout.left.emplace_back(
        BuildSwitchCard(column, "Hint Card", kIconHint, kHintTint, "Hint_Image_Label", [](Node& row) {
            platform::DeferAwakeScope scope;
            Switch(row, "Hint Image Toggle").AddComponent<SetImageHintOnOff>();
        }));
    layout.right.emplace_back(BuildLanguageCard(column));
    layout.right.emplace_back(BuildTableColorCard(column));
    layout.right.emplace_back(BuildLinkCard(column, canvas));
    layout.right.emplace_back(BuildCreditsCard(column, canvas));
    layout.right.emplace_back(BuildAboutCard(column, canvas));
    // The left cards end 300 + 150 + 150 + 3 * 36 = 708 units down. With two columns the cards
    // from here on join whichever is shorter, so a new height for a card on the right can move
    // them across.
    layout.tail.emplace_back(
        BuildSwitchCard(column, "Timer Card", kIconTimer, kAccent, "Show_Timer_Label", [](Node& row) {
            platform::DeferAwakeScope scope;
            Switch(row, "Show Timer Toggle").AddComponent<SetShowTimerOnOff>();
        }));
    layout.tail.emplace_back(
        BuildSwitchCard(column, "Ghost Card", kIconGhost, kHintTint, "Ghost_Image_Label", [](Node& row) {
            platform::DeferAwakeScope scope;
            Switch(row, "Ghost Image Toggle").AddComponent<SetGhostImageOnOff>();
        }));
    layout.tail.emplace_back(BuildAccessibilityCard(column));
    layout.tail.emplace_back(BuildSeasonGreeting(column));
    Header(canvas, "Settings_Title", GoBack);
    canvas.AddComponent<SceneLoader>().scene = Scenes::MainMenu;
    canvas.AddComponent<BackKeyEvent>().backKeyEvent.emplace_back(GoBack);
    BuildBannerAreaSpacer(canvas);
}

} // namespace pellamo
