/*
 * Builds the node trees that the settings screens are put together from. Each function adds
 * children to the node it is given, and those that answer a node do so for the caller to fill or
 * extend. ScrollColumn makes the column that cards go into, RowIcon and RowCaption fill the left
 * of a row, and Switch and VolumeSlider fill the rest with a control whose setting component the
 * caller adds. No state is kept between calls. Offsets count from the parent's edges with y
 * upwards, so right and top insets are negative.
 */
#include "scenes/SettingsWidgets.h"

#include "menus/PellamoMenuSprites.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "scenes/ClickAction.h"
#include "scenes/PlaySceneParts.h"
#include "scenes/SettingsSwitchLook.h"
#include "scenes/TweenButtons.h"
#include "services/StayAboveBannerArea.h"
#include "shell/LocalizeHeader.h"
#include "shell/LocalizeText.h"

namespace pellamo::settingsui {

using platform::Color;
using platform::Node;
using platform::Vector2;
using playscene::StretchedChild;

// The shadow is created before the white face so that the face covers it. Its top edge is 2 units
// lower than the card's and its bottom edge 10 lower, which leaves a 10-unit strip showing
// underneath.
Node& Card(Node& column, const std::string& name, float top, float height) {
    Node& card = AnchoredChild(column, name, {0.5f, 1}, {kCardWidth, height}, {0, -top});
    Node& shadow = StretchedChild(card, "Shadow");
    shadow.SetOffsetMin({0, -10});
    shadow.SetOffsetMax({0, -2});
    Rounded(shadow, 36, kShadow);
    Rounded(StretchedChild(card, "Card"), 36, Color::White());
    return card;
}

Node& Header(Node& canvas, const char* titleToken, std::function<void()> onBack) {
    Node& header = ui::HeaderBar(canvas, kHeaderHeight, kAccent);

    Node& title = StretchedChild(header, "Title");
    // The back button ends 28 + 124 = 152 units from the left, so 180 leaves 28 clear; the same
    // inset on the right keeps the title centred on the screen.
    title.SetOffsetMin({180, 0});
    title.SetOffsetMax({-180, 0});
    Label(title, "", 62, Color::White(), kTitleFont, platform::TextAnchor::MiddleCenter);
    auto& localize = title.AddComponent<LocalizeHeader>();
    localize.singleLine = true;
    localize.fonts = {{"Comfortaa", "Comfortaa-Bold.ttf", 62}, {"NanumSquareRound", "NanumSquareRoundB.ttf", 62}};
    localize.SetKey(titleToken);

    Node& back = AnchoredChild(header, "Back Button", {0, 0.5f}, {124, 124}, {28, 0});
    Rounded(back, 62, {1, 1, 1, 0.22f}, true);
    back.AddComponent<platform::Button>();
    back.AddComponent<ClickAction>().action = std::move(onBack);
    Label(StretchedChild(back, "Icon"), kIconBack, 72, Color::White(), kIconFont, platform::TextAnchor::MiddleCenter);
    MakeTweenButton(back);
    return header;
}

void RowIcon(Node& row, const char* icon, Color tint) {
    Node& badge = AnchoredChild(row, "Icon", {0, 0.5f}, {96, 96}, {32, 0});
    Rounded(badge, 48, {tint.r, tint.g, tint.b, 0.14f});
    Label(StretchedChild(badge, "Glyph"), icon, 58, tint, kIconFont, platform::TextAnchor::MiddleCenter);
}

Node& RowCaption(Node& row, const char* token, float rightInset) {
    // The token is handed on only as the node's name, since LocalizeText gets no key below, so the
    // name must stay the token. The left inset of 160 is the badge's 32 + 96 plus a 32-unit space.
    Node& caption = StretchedChild(row, token);
    caption.SetOffsetMin({160, 0});
    caption.SetOffsetMax({-rightInset, 0});
    Label(caption, "", 46, kText, kBoldFont, platform::TextAnchor::MiddleLeft);
    caption.AddComponent<LocalizeText>();
    return caption;
}

Node& Switch(Node& row, const std::string& name) {
    // The switch takes presses on a box taller than its track, so a finger finds it easily.
    Node& node = AnchoredChild(row, name, {1, 0.5f}, {150, kSwitchHitHeight}, {-36, 0});
    node.AddComponent<platform::UiImage>().color = Color::Clear();
    Node& trackNode = AnchoredChild(node, "Track", {0.5f, 0.5f}, {150, 88});
    auto& track = Rounded(trackNode, 44, kTrack);
    // A 72-unit knob in the 88-unit track leaves 8 all round. This is the off position; with the
    // look's default inset of 8, the on position is 150 - 72 - 8 = 70.
    Node& knob = AnchoredChild(trackNode, "Knob", {0, 0.5f}, {72, 72}, {8, 0});
    Node& knobShadow = StretchedChild(knob, "Shadow");
    knobShadow.SetOffsetMin({0, -4});
    knobShadow.SetOffsetMax({0, -1});
    Rounded(knobShadow, 36, {0.1f, 0.15f, 0.35f, 0.22f});
    Rounded(StretchedChild(knob, "Face"), 36, Color::White());
    auto& toggle = node.AddComponent<platform::Toggle>();
    auto& look = node.AddComponent<SettingsSwitchLook>();
    look.toggle = toggle;
    look.track = track;
    look.knob = knob;
    look.offColor = kTrack;
    look.onColor = kAccent;
    return node;
}

Node& VolumeSlider(Node& row) {
    Node& low = AnchoredChild(row, "Volume Down", {0, 0.5f}, {96, 80}, {32, 0});
    Label(low, kIconVolumeDown, 56, kMutedText, kIconFont, platform::TextAnchor::MiddleCenter);
    Node& high = AnchoredChild(row, "Volume Up", {1, 0.5f}, {80, 80}, {-36, 0});
    Label(high, kIconVolumeUp, 56, kMutedText, kIconFont, platform::TextAnchor::MiddleCenter);

    // The slider's hit area is taller than its track so a finger finds it easily.
    Node& slider = StretchedChild(row, "Music Volume");
    // Clears the two speaker icons: the left one ends at 32 + 96 = 128 units, the right one 36 +
    // 80 = 116 from its edge.
    slider.SetOffsetMin({140, 10});
    slider.SetOffsetMax({-136, -10});
    slider.AddComponent<platform::UiImage>().color = Color::Clear();
    Node& track = StretchedChild(slider, "Track");
    track.SetAnchorMin({0, 0.5f});
    track.SetAnchorMax({1, 0.5f});
    track.SetSizeDelta({0, 22});
    Rounded(track, 11, kTrack);
    Node& fill = StretchedChild(track, "Fill");
    Rounded(fill, 11, kAccent);
    Node& area = StretchedChild(slider, "Handle Area");
    // The handle's centre travels inside this area. At the left end the 76-unit thumb reaches 38 -
    // 30 = 8 units past the slider's edge, to 132 in the row, still clear of the icon ending at
    // 128.
    area.SetOffsetMin({30, 0});
    area.SetOffsetMax({-30, 0});
    Node& handle = StretchedChild(area, "Handle");
    handle.SetAnchorMin({0, 0.5f});
    handle.SetAnchorMax({0, 0.5f});
    handle.SetSizeDelta({76, 76});
    Node& handleShadow = StretchedChild(handle, "Shadow");
    handleShadow.SetOffsetMin({0, -6});
    handleShadow.SetOffsetMax({0, -2});
    Rounded(handleShadow, 38, {0.16f, 0.22f, 0.4f, 0.25f});
    Rounded(StretchedChild(handle, "Thumb"), 38, Color::White());
    Rounded(playscene::CentredChild(handle, "Dot", {30, 30}), 15, kAccent);
    auto& control = slider.AddComponent<platform::Slider>();
    control.fillRect = fill;
    control.handleRect = handle;
    return slider;
}

Node& ScrollColumn(Node& parent, float top) {
    Node& view = StretchedChild(parent, "Scroll View");
    view.SetOffsetMax({0, -top});
    view.AddComponent<StayAboveBannerArea>();                      // the last card scrolls into view above the banner
    view.AddComponent<platform::UiImage>().color = Color::Clear(); // drags between cards scroll too
    view.AddComponent<platform::RectMask2D>();
    auto& scroll = view.AddComponent<platform::ScrollRect>();
    scroll.horizontal = false;
    scroll.viewport = view;
    scroll.scrollSensitivity = 60.0f;
    // The column hangs from the view's top middle, so it grows downwards. It starts with no
    // height, and whoever fills it must set one; the extra 40 units leave 20 on each side of a
    // card.
    Node& content = AnchoredChild(view, "Column", {0.5f, 1}, {kCardWidth + 40, 0});
    scroll.content = content;
    return content;
}

} // namespace pellamo::settingsui
