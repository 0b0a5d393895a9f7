/*
 * Builds a message overlay as its own root node and lets a ToastView on that node time and size
 * it. Show destroys the previous overlay, builds the new one and records its view in the shared
 * state, which CurrentText reads. From then on Update removes the overlay when its time is up, and
 * LateUpdate fits the panel to the text. BuildView and LateUpdate are tied together by the child
 * node names.
 */
#include "platform/sdk/Toast.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Image.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace platform {
namespace {
struct Shared {
    Ref<ToastView> view;
    int shown = 0;
};

Shared& State() {
    static ProcessLocal<Shared> shared;
    return *shared;
}
constexpr int kCorner = 24;       // panel corner radius, pixels
constexpr float kPadding = 40.0f; // text to panel edge, pixels

// A dark square with round corners, drawn 9-sliced so the corners keep their radius at any size.
Image RoundedPanel() {
    const int side = kCorner * 2 + 2;
    Image image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // In a corner block the distance is measured from that corner's centre; in the two
            // middle columns or rows cx or cy is the pixel's own centre, so that axis adds
            // nothing.
            const float cx = x < kCorner ? kCorner - 0.5f : (x >= side - kCorner ? side - kCorner - 0.5f : x + 0.5f);
            const float cy = y < kCorner ? kCorner - 0.5f : (y >= side - kCorner ? side - kCorner - 0.5f : y + 0.5f);
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // The half pixel softens the edge. Pixel (0, 0) lies about 32.5 from its centre at
            // 23.5, so coverage clamps to 0; pixel (0, 24) lies 23 away, so it clamps to 1 and
            // gets alpha 220.
            const float coverage = std::clamp(kCorner - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            image.At(x, y) = {32, 32, 32, static_cast<uint8_t>(220.0f * coverage)};
        }
    return image;
}

void BuildView(Node& root, const std::string& text) {
    root.AddComponent<Canvas>().sortingOrder = Toast::kSortingOrder;
    Node& panel = root.AddChild("Toast Panel");
    panel.SetAnchorMin({0.5f, 0.0f});
    panel.SetAnchorMax({0.5f, 0.0f});
    panel.SetAnchoredPosition({0.0f, Screen::height() * 0.12f});
    // A starting size only: LateUpdate replaces it with one measured from the text.
    panel.SetSizeDelta({Screen::width() * 0.8f, 120.0f});
    auto& background = panel.AddComponent<UiImage>();
    const float c = static_cast<float>(kCorner);
    background.SetSprite(Sprite::FromImage(RoundedPanel(), {}, SpriteBorder{c, c, c, c}));
    background.type = UiImage::Type::Sliced;
    background.raycastTarget = false; // a toast never takes a tap
    Node& label = panel.AddChild("Toast Text");
    label.SetAnchorMin({0, 0});
    label.SetAnchorMax({1, 1});
    // The anchors stretch the label over the panel, so a negative width delta makes it 80 pixels
    // narrower, matching the 2 * kPadding that LateUpdate adds.
    label.SetSizeDelta({-2 * kPadding, 0});
    auto& t = label.AddComponent<Text>();
    t.SetFontSize(40);
    t.SetAlignment(TextAnchor::MiddleCenter);
    t.color = Color::White();
    t.raycastTarget = false;
    t.SetText(text);
}
} // namespace

void Toast::Show(const std::string& text) {
    if (auto old = State().view) Node::Destroy(&old->node());
    Node& root = Node::CreateRoot("Toast");
    root.SetSizeDelta({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    root.DontDestroyOnLoad();
    BuildView(root, text);
    auto& view = root.AddComponent<ToastView>();
    view.text = text;
    view.hideAt = Time::realtimeSinceStartup() + kDuration;
    State().view = view;
    ++State().shown;
    Log::Info("Toast: " + text);
}

std::string Toast::CurrentText() {
    auto view = State().view;
    // A view whose node is already marked for destruction counts as gone, though the reference may
    // still be set.
    return view && !view->node().destroyRequested() ? view->text : std::string();
}

int Toast::ShownCount() {
    return State().shown;
}

void ToastView::Update() {
    if (Time::realtimeSinceStartup() >= hideAt) Node::Destroy(&node());
}

// The panel hugs a short text and wraps a long one at 80 % of the screen width.
void ToastView::LateUpdate() {
    // These names must match the ones given in BuildView; the text node is used without a null
    // check once the panel is found.
    Node* panel = node().Find("Toast Panel");
    Text* label = panel ? panel->Find("Toast Text")->GetComponent<Text>() : nullptr;
    if (!label) return;
    const float maxWidth = node().rect().width * 0.8f;
    // With a root 1000 wide the limit is 800: a text of 300 gives a panel of 380, while one of 900
    // would need 980 and is held at 800.
    const float width = std::min(label->preferredWidth() + 2 * kPadding, maxWidth);
    const float height = label->preferredHeight() + kPadding;
    if (panel->sizeDelta() != Vector2{width, height}) panel->SetSizeDelta({width, height});
}

} // namespace platform
