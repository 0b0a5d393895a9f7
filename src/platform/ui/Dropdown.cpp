/*
 * Keeps a list of options with one chosen index, mirrors the choice in the caption, and builds a
 * popup tree afresh for each opening. The popup hangs under the root canvas, not under the
 * dropdown, so Hide must remove it explicitly. A chosen row goes through SetValue, which updates
 * the caption and then notifies, before the popup closes.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace platform {
namespace {
constexpr int kListSortingOrder = 30000;

void Stretch(Node& n) {
    n.SetAnchorMin({0, 0});
    n.SetAnchorMax({1, 1});
    n.SetSizeDelta({0, 0});
    n.SetAnchoredPosition({0, 0});
}
} // namespace

void Dropdown::AddOptions(std::vector<OptionData> options) {
    for (auto& o : options) options_.push_back(std::move(o));
    // The current index may have pointed at nothing while the list was empty; now it can show an
    // option.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    // The value returns to 0 without raising onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    Set(index, true);
}
void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

void Dropdown::Set(int index, bool notify) {
    // An empty list is handled apart because clamp needs an upper bound no lower than 0. With five
    // options, index 9 becomes 4.
    const int clamped = options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    // Raised last, so listeners find the new value and caption in place.
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    // With no options, 0 is not below 0, so the caption is emptied instead of reading past the
    // end.
    const OptionData* option = value_ < static_cast<int>(options_.size()) ? &options_[value_] : nullptr;
    if (captionText) captionText->SetText(option ? option->text : "");
    if (captionImage) {
        const bool hasImage = option && option->image.Valid();
        if (hasImage) captionImage->SetSprite(option->image);
        captionImage->SetEnabled(hasImage);
    }
}

void Dropdown::Show() {
    // An open list is never built twice.
    if (IsExpanded() || !IsInteractable()) return;
    Canvas* root = Canvas::FindRootCanvas(node());
    if (!root) return;
    Node& list = root->node().AddChild("Dropdown List");
    Stretch(list);
    auto& canvas = list.AddComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = kListSortingOrder;
    list_ = &list;

    // A screen-wide transparent blocker: a press outside the items closes the list.
    Node& blocker = list.AddChild("Blocker");
    Stretch(blocker);
    blocker.AddComponent<UiImage>().color = Color::Clear();
    // The handlers hold a Ref and test it, as the dropdown may be gone when they run.
    Ref<Dropdown> self(this);
    auto& close = blocker.AddComponent<Button>();
    close.colors.fadeDuration = 0;
    keepAlive_.push_back(close.onClick.Subscribe([self] {
        if (self) self->Hide();
    }));

    // The panel hangs below the dropdown (above it when there is no room), as wide as it.
    const auto corners = node().GetWorldCorners();
    // The corners pass through world space into the list's own space, because the dropdown may sit
    // anywhere in the tree.
    const Vector2 bl = list.InverseTransformPoint(corners[0]).xy();
    const Vector2 br = list.InverseTransformPoint(corners[3]).xy();
    const Vector2 tl = list.InverseTransformPoint(corners[1]).xy();
    const float width = br.x - bl.x;
    const float height = itemHeight * static_cast<float>(options_.size());
    Node& panel = list.AddChild("Panel");
    panel.SetPivot({0, 1});
    // The pivot is the top left corner, so the position gives the top edge. With five rows of 60
    // and a bottom edge at -200, the panel would reach -500; if the list ends at -400 it moves up,
    // its top 300 above the dropdown's top.
    const bool below = bl.y - height >= list.rect().yMin();
    panel.SetAnchoredPosition(below ? bl : Vector2{tl.x, tl.y + height});
    panel.SetSizeDelta({width, height});
    panel.AddComponent<UiImage>().color = Color::White();
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) BuildItem(panel, i, itemHeight * i, width);
}

void Dropdown::BuildItem(Node& panel, int index, float top, float width) {
    Node& item = panel.AddChild("Item " + std::to_string(index) + ": " + options_[index].text);
    item.SetAnchorMin({0, 1});
    item.SetAnchorMax({0, 1});
    item.SetPivot({0, 1});
    // Offsets run downwards from the panel's top while y grows upwards, hence the minus: row 2 of
    // height 60 sits at -120.
    item.SetAnchoredPosition({0, -top});
    item.SetSizeDelta({width, itemHeight});
    auto& background = item.AddComponent<UiImage>();
    background.color = index == value_ ? Color{0.85f, 0.9f, 1, 1} : Color::White();
    float textLeft = 10;
    if (options_[index].image.Valid()) {
        Node& icon = item.AddChild("Item Image");
        icon.SetAnchorMin({0, 0.5f});
        icon.SetAnchorMax({0, 0.5f});
        icon.SetPivot({0, 0.5f});
        icon.SetAnchoredPosition({8, 0});
        // A row of 60 gives a 44 unit icon from 8 to 52, and the label then starts at 60 instead
        // of 10.
        icon.SetSizeDelta({itemHeight - 16, itemHeight - 16});
        auto& img = icon.AddComponent<UiImage>();
        img.sprite = options_[index].image;
        img.preserveAspect = true;
        img.raycastTarget = false;
        textLeft = itemHeight;
    }
    Node& label = item.AddChild("Item Label");
    label.SetAnchorMin({0, 0});
    label.SetAnchorMax({1, 1});
    label.SetOffsetMin({textLeft, 0});
    label.SetOffsetMax({-10, 0});
    auto& text = label.AddComponent<Text>();
    text.SetFont(itemFont);
    text.SetFontSize(itemFontSize);
    text.SetAlignment(TextAnchor::MiddleLeft);
    text.SetText(options_[index].text);
    text.color = itemTextColor;
    // Leaves hits to the row's background image.
    text.raycastTarget = false;
    Ref<Dropdown> self(this);
    // The index is fixed when the row is built; SetValue clamps it if the options have shrunk
    // since.
    keepAlive_.push_back(item.AddComponent<Button>().onClick.Subscribe([self, index] {
        if (!self) return;
        self->SetValue(index);
        // Comes last because Hide drops the subscription this handler belongs to.
        self->Hide();
    }));
}

// Also works on a closed list, which lets the disable and destroy paths call it unconditionally.
void Dropdown::Hide() {
    if (list_) Node::Destroy(list_.Get());
    list_.Reset();
    keepAlive_.clear();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
}

} // namespace platform
