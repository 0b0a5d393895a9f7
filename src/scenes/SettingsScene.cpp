#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/ClickAction.h"
#include "scenes/LanguageDropdown.h"
#include "scenes/PlaySceneParts.h"
#include "scenes/SceneBuilders.h"
#include "scenes/TweenButtons.h"
#include "shell/BackKeyEvent.h"
#include "shell/LocalizeHeader.h"
#include "shell/LocalizeText.h"
#include "shell/SceneLoader.h"

namespace pellamo {
namespace {

constexpr float kRowWidth = 940, kRowHeight = 180, kRowTop = 420;

// The title in the header font of the current language.
void LocalizeTitle(platform::Node& canvas) {
    platform::Node* title = canvas.Find("Title");
    if (!title) return;
    auto& header = title->AddComponent<LocalizeHeader>();
    header.singleLine = true;
    header.fonts = {{"Comfortaa", "Comfortaa-Bold.ttf", 80}, {"NanumSquareRound", "NanumSquareRoundB.ttf", 80}};
    header.SetKey("Settings_Title");
}

// A round translucent button at the top left that goes back to the main menu.
void BuildBackButton(platform::Node& canvas) {
    platform::Node& node = canvas.AddChild("Back Button");
    node.SetAnchorMin({0, 1});
    node.SetAnchorMax({0, 1});
    node.SetSizeDelta({110, 110});
    node.SetAnchoredPosition({40 + 55, -(120 + 80)});
    node.AddComponent<platform::UiImage>().color = {1, 1, 1, 0.18f};
    node.AddComponent<platform::Button>();
    playscene::AddLabel(playscene::StretchedChild(node, "Icon"), "\xEE\x97\x84", 64); // arrow_back
    node.AddComponent<ClickAction>().action = [] { SceneLoader::LoadScene(Scenes::MainMenu); };
    MakeTweenButton(node);
}

// One settings row: a soft card with the caption on the left and the language menu on the right.
void BuildLanguageRow(platform::Node& canvas) {
    platform::Node& row = canvas.AddChild("Language Row");
    row.SetAnchorMin({0.5f, 1});
    row.SetAnchorMax({0.5f, 1});
    row.SetPivot({0.5f, 1});
    row.SetSizeDelta({kRowWidth, kRowHeight});
    row.SetAnchoredPosition({0, -kRowTop});
    playscene::AddPanel(row, {1, 1, 1, 0.14f});

    platform::Node& caption = row.AddChild("Language_Label");
    caption.SetAnchorMin({0, 0});
    caption.SetAnchorMax({0, 1});
    caption.SetPivot({0, 0.5f});
    caption.SetSizeDelta({300, 0});
    caption.SetAnchoredPosition({40, 0});
    auto& text = caption.AddComponent<platform::Text>();
    text.SetFontSize(52);
    text.SetAlignment(platform::TextAnchor::MiddleLeft);
    text.color = platform::Color::White();
    text.raycastTarget = false;
    caption.AddComponent<LocalizeText>();

    platform::Node& menu = BuildLanguageDropdown(row);
    menu.SetAnchorMin({1, 0.5f});
    menu.SetAnchorMax({1, 0.5f});
    menu.SetPivot({1, 0.5f});
    menu.SetAnchoredPosition({-30, 0});
}

} // namespace

void BuildSettingsScene(platform::Scene& scene) {
    platform::Node& canvas = BuildScreenFrame(scene, "");
    LocalizeTitle(canvas);
    BuildBackButton(canvas);
    BuildLanguageRow(canvas);
    canvas.AddComponent<SceneLoader>().scene = Scenes::MainMenu;
    canvas.AddComponent<BackKeyEvent>().backKeyEvent.push_back([] { SceneLoader::LoadScene(Scenes::MainMenu); });
}

} // namespace pellamo
