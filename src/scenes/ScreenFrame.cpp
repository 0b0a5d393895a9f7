/*
 * Builds the root canvas that scenes are placed on. BuildCanvas sets up scaling, resize handling,
 * the main UI root, touch settings and a background; BuildScreenFrame calls it with a fixed colour
 * and adds a title. The background is the canvas's first child, so whatever is added later is
 * drawn over it.
 */
#include "handling/SetUIDragThreshold.h"
#include "handling/SetUIMultitouch.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/SceneBuilders.h"
#include "shell/MainUiRoot.h"
#include "shell/ResizeEvent.h"

namespace pellamo {
namespace {
// With the anchors on opposite corners, a size delta of zero makes the node exactly as large as
// its parent, also after a resize.
void Stretch(platform::Node& node) {
    node.SetAnchorMin({0, 0});
    node.SetAnchorMax({1, 1});
    node.SetSizeDelta({0, 0});
}
} // namespace

platform::Node& BuildCanvas(platform::Scene& scene, platform::Color background) {
    platform::Node& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<platform::Canvas>();
    auto& scaler = canvas.AddComponent<platform::CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    // Halfway between 0 (width) and 1 (height), so both count equally in the scale.
    scaler.matchWidthOrHeight = 0.5f;
    canvas.AddComponent<ResizeEvent>();
    canvas.AddComponent<MainUiRoot>();
    // Drags start after a finger travels further on denser screens; pinches need two fingers.
    canvas.AddComponent<SetUIDragThreshold>();
    canvas.AddComponent<SetUIMultitouch>();
    platform::Node& fill = canvas.AddChild("Background");
    Stretch(fill);
    fill.AddComponent<platform::UiImage>().color = background;
    return canvas;
}

platform::Node& BuildScreenFrame(platform::Scene& scene, const char* title) {
    platform::Node& canvas = BuildCanvas(scene, {0.16f, 0.36f, 0.52f, 1.0f}); // the board's deep blue table

    platform::Node& label = canvas.AddChild("Title");
    label.SetAnchorMin({0, 1});
    label.SetAnchorMax({1, 1});
    label.SetPivot({0.5f, 1});
    // The width is relative to the parent and the height is fixed: on a canvas 1080 wide the title
    // is 1080 - 80 = 1000 wide, 40 in from each side. It covers 120 to 280 units below the top
    // edge.
    label.SetSizeDelta({-80, 160});
    label.SetAnchoredPosition({0, -120});
    auto& text = label.AddComponent<platform::Text>();
    text.SetFontSize(72);
    text.SetAlignment(platform::TextAnchor::MiddleCenter);
    text.color = platform::Color::White();
    text.raycastTarget = false;
    text.SetText(title);
    return canvas;
}

} // namespace pellamo
