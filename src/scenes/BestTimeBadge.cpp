/*
 * Builds a fixed 80 by 80 holder at the picture's top left and, inside it, a pill that widens to
 * fit its icon and time text. The time text starts empty; a ShowBestTime component on the holder
 * is given that text and the pill.
 */
#include "scenes/BestTimeBadge.h"

#include "menus/ShowBestTime.h"
#include "menus/UiPalette.h"
#include "menus/UiParts.h"
#include "platform/core/Node.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"

namespace pellamo {

platform::Node& BuildBestTimeBadge(platform::Node& picture) {
    platform::Node& holder = picture.AddChild("Best Time");
    holder.SetAnchorMin({0, 1});
    holder.SetAnchorMax({0, 1});
    holder.SetPivot({0, 1});
    holder.SetSizeDelta({80, 80});
    holder.SetAnchoredPosition({24, -24});
    platform::Node& pill = holder.AddChild("Pill");
    pill.SetAnchorMin({0, 1});
    pill.SetAnchorMax({0, 1});
    pill.SetPivot({0, 1});
    pill.SetSizeDelta({80, 80});
    // The radius is half the 80 height, so the ends are half circles at whatever width the pill
    // gets.
    ui::Rounded(pill, 40, {0.05f, 0.1f, 0.16f, 0.78f});
    auto& row = pill.AddComponent<platform::HorizontalLayoutGroup>();
    row.padding = {24, 30, 0, 0};
    row.spacing = 12;
    row.childAlignment = platform::TextAnchor::MiddleCenter;
    row.childControlWidth = true;
    row.childControlHeight = true;
    // Only the width is fitted; the height stays 80. With the pivot at the left edge, a longer
    // time widens the pill to the right.
    pill.AddComponent<platform::ContentSizeFitter>().horizontalFit =
        platform::ContentSizeFitter::FitMode::PreferredSize;
    platform::Node& icon = pill.AddChild("Icon");
    ui::Label(icon, "\xEE\xA8\xA3", 48, ui::kGold, ui::kIconFont, platform::TextAnchor::MiddleCenter)
        .SetWrap(false); // emoji_events
    platform::Node& time = pill.AddChild("Time");
    ui::Label(time, "", 42, platform::Color::White(), ui::kBoldFont).SetWrap(false);
    auto& show = holder.AddComponent<ShowBestTime>();
    show.text = time.GetComponent<platform::Text>();
    // The pill is a child of the component's node, so switching it off leaves the holder itself
    // active.
    show.shownPart = &pill;
    return holder;
}

} // namespace pellamo
