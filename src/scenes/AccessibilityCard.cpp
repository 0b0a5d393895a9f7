/*
 * Builds a card of four equal rows, three on/off switches and one choice of text size, each placed
 * by its index from the card's top. A switch row ties its toggle to a setting through a pair of
 * read and store functions, while the text-size pills all report their percent to one chooser on
 * their row. Components that show a stored setting are added while a DeferAwakeScope is open, so
 * their fields and child nodes are in place before they wake.
 */
#include "scenes/AccessibilityCard.h"

#include <string>

#include "access/AccessibilitySettings.h"
#include "access/AccessibilitySwitch.h"
#include "access/TextScaleChooser.h"
#include "scenes/TextSizeRowLayout.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "scenes/ClickAction.h"
#include "scenes/PlaySceneParts.h"
#include "scenes/SettingsWidgets.h"
#include "scenes/TweenButtons.h"

namespace pellamo {
namespace {

using platform::Color;
using platform::Node;
using playscene::StretchedChild;
using namespace settingsui;

// Sets the row pitch and the card's height, and is also handed to the text-size row's layout, so
// the three stay in step.
constexpr float kRowHeight = 150.0f;
constexpr Color kTint{0.25f, 0.42f, 0.85f, 1.0f};
constexpr const char* kIconTouch = "\xEE\xA4\x93";    // touch_app
constexpr const char* kIconMotion = "\xEE\x81\xA8";   // slow_motion_video
constexpr const char* kIconContrast = "\xEE\x90\xA7"; // tonality
constexpr const char* kIconTextSize = "\xEE\x89\x85"; // format_size
constexpr float kPillWidth = 150.0f;
constexpr float kPillHeight = 88.0f;

// Hangs a full-width row from the card's top edge. Index 3 starts 450 units down and ends at 600;
// neighbouring rows touch without a gap.
Node& Row(Node& card, const std::string& name, int index) {
    Node& row = StretchedChild(card, name);
    row.SetAnchorMin({0, 1});
    row.SetPivot({0.5f, 1});
    row.SetSizeDelta({0, kRowHeight});
    row.SetAnchoredPosition({0, -kRowHeight * static_cast<float>(index)});
    return row;
}

// `name` becomes the prefix of both the row's and the toggle's node names. `read` and `store` must
// be the getter and setter of the same setting, or the toggle would show one and change another.
void SwitchRow(Node& card, int index, const char* name, const char* icon, const char* token, bool (*read)(),
               void (*store)(bool)) {
    Node& row = Row(card, std::string(name) + " Row", index);
    RowIcon(row, icon, kTint);
    RowCaption(row, token, 210);
    platform::DeferAwakeScope scope; // the toggle exists before its setting reads into it
    auto& setting = Switch(row, std::string(name) + " Toggle").AddComponent<AccessibilitySwitch>();
    // Both functions have to be assigned before `scope` closes at the end of this function,
    // because the component wakes then.
    setting.read = read;
    setting.store = store;
}

// One pill of the text-size row: its outline, its filled face while chosen, and the percent.
void Pill(Node& row, size_t index, TextScaleChooser& chooser) {
    const int percent = AccessibilitySettings::kTextScales[index];
    // Counts from the row's right edge in steps of 166: index 2 ends at -36, index 1 at -202 and
    // index 0 at -368. The index must be 0 to 2, as `2 - index` is unsigned and would wrap beyond
    // that.
    const float right = -36.0f - (kPillWidth + 16.0f) * static_cast<float>(2 - index);
    // TextSizeRow finds the pills by the "Text Size " prefix of this name, so the two must change
    // together.
    Node& pill = AnchoredChild(row, "Text Size " + std::to_string(percent), {1, 0.5f}, {kPillWidth, kSwitchHitHeight},
                               {right, 0});
    // With the pivot on the right side, `right` gives the pill's right edge instead of its centre.
    pill.SetPivot({1, 0.5f});
    pill.AddComponent<platform::UiImage>().color = Color::Clear(); // presses land a little beyond the pill
    Node& face = AnchoredChild(pill, "Face", {0.5f, 0.5f}, {kPillWidth, kPillHeight});
    Rounded(face, static_cast<int>(kPillHeight / 2), kTrack);
    Node& mark = ui::InsetChild(face, "Selected", 0);
    Rounded(mark, static_cast<int>(kPillHeight / 2), kAccent);
    // Added after the mark, so the percent draws on top of the filled face.
    Node& text = StretchedChild(face, "Percent");
    // Each pill shows its size at that size, so the choice explains itself.
    Label(text, std::to_string(percent) + "\xC2\xA0%", 30 + 6 * static_cast<int>(index), kText, kBoldFont,
          platform::TextAnchor::MiddleCenter);
    pill.AddComponent<platform::Button>();
    platform::Ref<TextScaleChooser> target(&chooser);
    pill.AddComponent<ClickAction>().action = [target, percent] {
        if (target) target->Choose(percent);
    };
    MakeTweenButton(pill);
    // Marks are appended in the order of kTextScales, so entry i belongs to the pill with index i.
    chooser.marks.emplace_back(mark);
}

void TextSizeRow(Node& card, int index) {
    Node& row = Row(card, "Text Size Row", index);
    RowIcon(row, kIconTextSize, kTint);
    constexpr float kBesidePills = 36 + 3 * kPillWidth + 2 * 16 + 20;
    // The caption keeps clear of 538 units on the right: the 36 margin, three pills (450), two
    // gaps (32) and 20 of spacing.
    Node& caption = RowCaption(row, "Text_Size_Label", kBesidePills);
    platform::DeferAwakeScope scope; // the pills exist before the chooser shows the setting
    auto& chooser = row.AddComponent<TextScaleChooser>();
    for (size_t i = 0; i < AccessibilitySettings::kTextScales.size(); ++i) Pill(row, i, chooser);
    // At a larger text size the caption stands above the pills, and the row grows.
    auto& layout = row.AddComponent<TextSizeRowLayout>();
    layout.caption = caption;
    layout.card = card;
    for (const auto& child : row.children())
        if (child->name().rfind("Text Size ", 0) == 0) layout.pills.emplace_back(*child);
    // The same distance Row used to place this row, but positive: 450 for index 3.
    layout.cardTop = kRowHeight * static_cast<float>(index);
    layout.rowHeight = kRowHeight;
    layout.besidePills = kBesidePills;
    layout.pillHeight = kSwitchHitHeight;
}

} // namespace

Node& BuildAccessibilityCard(Node& column) {
    // The height covers exactly the rows at indexes 0 to 3, so adding a row means changing the
    // factor too. The text-size row, which can grow, comes last, so no row lies below it to be
    // overlapped.
    Node& card = Card(column, "Accessibility Card", 0, 4 * kRowHeight);
    SwitchRow(card, 0, "Tap To Move", kIconTouch, "Tap_To_Move_Label", &AccessibilitySettings::TapToMove,
              &AccessibilitySettings::SetTapToMove);
    SwitchRow(card, 1, "Reduced Motion", kIconMotion, "Reduced_Motion_Label",
              &AccessibilitySettings::ReducedMotionSetting, &AccessibilitySettings::SetReducedMotion);
    SwitchRow(card, 2, "High Contrast", kIconContrast, "High_Contrast_Label", &AccessibilitySettings::HighContrast,
              &AccessibilitySettings::SetHighContrast);
    TextSizeRow(card, 3);
    return card;
}

} // namespace pellamo
