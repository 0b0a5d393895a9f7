#include "scenes/BoardButtonNames.h"

#include <string>

#include "menus/UiPalette.h"
#include "menus/UiParts.h"
#include "platform/core/Node.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UiImage.h"
#include "shell/ButtonNameTag.h"
#include "shell/LocalizeText.h"
#include "shell/NameTagsOnFirstVisit.h"

namespace pellamo {
namespace {

using platform::Node;

constexpr float kPillHeight = 60.0f;
constexpr float kRowStep = 72.0f;  // one row of the staircase to the next
constexpr float kFirstGap = 30.0f; // from the button's lower edge to the first row
constexpr float kStemWidth = 4.0f;

// One top-bar button's tag: its node, the token of its name, its row of the staircase, and the
// side the label grows towards from the button (-1 leftwards for the right-hand group).
struct TagPlace {
    const char* button;
    const char* token;
    int row;
    float grows;
};

// Rows grow downwards from the left of the right-hand group, so a stem only crosses the rows
// above its label, whose labels all lie further left.
constexpr TagPlace kPlaces[] = {
    {"Small Reload Button", "Difficulty_Start_Over", 0, 1.0f},
    {"Sort Trays Button", "Board_Sort_Trays", 0, -1.0f},
    {"Clear Unplaced Button", "Board_Clear_Loose", 1, -1.0f},
    {"Inner Pieces Button", "Board_Edge_Pieces", 2, -1.0f},
    {"Hint Button", "Hint_Image_Label", 3, -1.0f},
    {"Save And Leave", "Board_Save_Leave", 4, -1.0f},
};

// The rounded label, as wide as its text, its top corner on the button's outer edge.
void BuildPill(Node& tag, const TagPlace& place, float halfWidth, float top) {
    const float cornerX = place.grows < 0 ? 1.0f : 0.0f;
    Node& pill = tag.AddChild("Pill");
    pill.SetAnchorMin({0.5f, 0.5f});
    pill.SetAnchorMax({0.5f, 0.5f});
    pill.SetPivot({cornerX, 1.0f});
    pill.SetSizeDelta({kPillHeight, kPillHeight});
    pill.SetAnchoredPosition({-place.grows * halfWidth, top});
    ui::Rounded(pill, static_cast<int>(kPillHeight / 2), ui::kAccent);
    auto& row = pill.AddComponent<platform::HorizontalLayoutGroup>();
    row.padding = {26, 26, 0, 0};
    row.childAlignment = platform::TextAnchor::MiddleCenter;
    row.childControlWidth = true;
    row.childControlHeight = true;
    pill.AddComponent<platform::ContentSizeFitter>().horizontalFit =
        platform::ContentSizeFitter::FitMode::PreferredSize;
    Node& text = pill.AddChild(place.token);
    ui::Label(text, "", 34, platform::Color::White(), ui::kBoldFont).SetWrap(false);
    text.AddComponent<LocalizeText>();
}

// The tag lies on the canvas over the button's centre rather than inside the button, whose press
// animation would shrink it with the button.
ButtonNameTag& BuildTag(Node& canvas, Node& button, const TagPlace& place) {
    const float halfWidth = button.sizeDelta().x * 0.5f;
    const float halfHeight = button.sizeDelta().y * 0.5f;
    const float top = -(halfHeight + kFirstGap + kRowStep * static_cast<float>(place.row));
    Node& tag = canvas.AddChild("Name Tag " + button.name());
    tag.SetAnchorMin(button.anchorMin());
    tag.SetAnchorMax(button.anchorMax());
    tag.SetPivot({0.5f, 0.5f});
    tag.SetSizeDelta({0, 0});
    tag.SetAnchoredPosition(button.anchoredPosition());
    Node& stem = ui::AnchoredChild(tag, "Stem", {0.5f, 0.5f}, {kStemWidth, -top - halfHeight + 2});
    stem.SetPivot({0.5f, 1.0f});
    stem.SetAnchoredPosition({0, -halfHeight + 1});
    auto& line = stem.AddComponent<platform::UiImage>();
    line.color = ui::kAccent;
    line.raycastTarget = false;
    BuildPill(tag, place, halfWidth, top);
    auto& nameTag = button.AddComponent<ButtonNameTag>();
    nameTag.label = &tag;
    return nameTag;
}

} // namespace

void BuildBoardButtonNames(Node& canvas) {
    auto& intro = canvas.AddComponent<NameTagsOnFirstVisit>();
    intro.prefKey = kBoardButtonNamesShownKey;
    for (const TagPlace& place : kPlaces) {
        if (Node* button = canvas.Find(place.button)) intro.tags.emplace_back(&BuildTag(canvas, *button, place));
    }
}

} // namespace pellamo
