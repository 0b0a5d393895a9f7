#pragma once
// DialogFixture: a menu-like surface (1080 × 1920 design, the main UI root, the sound theme) to
// open the services' dialogs on, with taps on named nodes. With PELLAMO_SHOT_DIR set, Shot()
// writes a picture of the screen there, so the dialogs can be looked at; PELLAMO_SHOT_WINDOW
// ("1920x1080") runs the dialog tests on that window instead of the portrait phone.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiImage.h"
#include "scenes/MusicAndSounds.h"
#include "services/OnlineFixture.h"
#include "shell/MainUiRoot.h"

namespace pellamo::testing {

class DialogFixture : public OnlineFixture {
protected:
    /// Builds the surface; `extra` adds the test's objects under the canvas.
    platform::Node& BuildSurface(const std::function<void(platform::Node& canvas)>& extra = nullptr) {
        UseShotWindow();
        world.BuildScene([this, extra](platform::Scene& scene) {
            platform::Node& root = scene.CreateRoot("Canvas");
            root.AddComponent<platform::Canvas>();
            auto& scaler = root.AddComponent<platform::CanvasScaler>();
            scaler.referenceResolution = {1080, 1920};
            scaler.matchWidthOrHeight = 0.5f;
            root.AddComponent<MainUiRoot>();
            platform::Node& background = root.AddChild("Background");
            background.SetAnchorMin({0, 0});
            background.SetAnchorMax({1, 1});
            background.AddComponent<platform::UiImage>().color = {0.93f, 0.95f, 0.99f, 1.0f};
            AddMusicAndSounds(scene);
            canvas = &root;
            if (extra) extra(root);
        });
        world.RunFrames(2);
        return *canvas;
    }
    /// Switches to the window named by PELLAMO_SHOT_WINDOW, when set.
    static void UseShotWindow() {
        const char* window = std::getenv("PELLAMO_SHOT_WINDOW");
        int w = 0, h = 0;
        if (window && std::sscanf(window, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) platform::Screen::SetSize(w, h);
    }
    /// The first active node named `name` under the canvas (or anywhere among the roots).
    platform::Node* Named(const std::string& name) {
        for (platform::Node* node : world.engine().ActiveNodes())
            if (node->name() == name) return node;
        return nullptr;
    }
    /// Taps the middle of `node` on screen and lets `seconds` pass.
    void TapNode(platform::Node* node, double seconds = 0.1) {
        ASSERT_NE(node, nullptr);
        const auto corners = node->GetWorldCorners();
        const platform::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        const platform::Vector2 screen = platform::Screen::WorldToScreen(centre);
        world.Tap(-1, screen.x, screen.y);
        world.RunFor(seconds);
    }
    /// Writes a picture of the screen to $PELLAMO_SHOT_DIR/<name>.png when that is set.
    void Shot(const std::string& name) {
        const char* folder = std::getenv("PELLAMO_SHOT_DIR");
        if (!folder || !*folder) return;
        const std::string size =
            std::to_string(platform::Screen::width()) + "x" + std::to_string(platform::Screen::height());
        world.Screenshot(std::filesystem::path(folder) / (name + "_" + size + ".png"));
    }

    platform::Ref<platform::Node> canvas;
};

} // namespace pellamo::testing
