#pragma once
// MenuFixture: the real "Main Menu" scene on the shipped catalogue, or a bare grid whose scroll
// view moves freely (so saved offsets stay exactly where they were put), plus helpers that find
// and tap tiles.

#include <string>
#include <vector>

#include "menus/PellamoMenuControl.h"
#include "menus/PellamoMenuItem.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/SceneRegistry.h"
#include "services/TermsAndPrivacyConsent.h"
#include "support/TestWorld.h"

namespace pellamo::testing {

class MenuFixture : public WorldTest {
protected:
    /// Time for the first view (or a view switch) to fade out, build and fade in.
    static constexpr double kSettle = 0.6;

    /// Loads the real menu scene, its terms already accepted, and lets its first view settle.
    PellamoMenuControl& LoadMenuScene() {
        TermsAndPrivacyConsent::SetAccepted(true);
        RegisterScenes(world.scenes());
        world.scenes().LoadSceneImmediate("Main Menu");
        world.RunFor(kSettle);
        return Control();
    }

    /// A bare scroll view of 1000 × 1000 whose content carries the control; tiles are 100 × 100.
    PellamoMenuControl& LoadBareGrid() {
        world.BuildScene([](platform::Scene& scene) {
            auto& root = scene.CreateRoot("Root");
            root.SetSizeDelta({1080, 1920});
            auto& view = root.AddChild("View");
            view.SetSizeDelta({1000, 1000});
            auto& scroll = view.AddComponent<platform::ScrollRect>();
            scroll.horizontal = false;
            scroll.movementType = platform::ScrollRect::MovementType::Unrestricted;
            auto& content = view.AddChild("Content");
            scroll.content = content;
            content.AddComponent<platform::CanvasGroup>();
            content.AddComponent<PellamoMenuControl>().itemTemplate = [](platform::Node& parent) -> PellamoMenuItem& {
                return parent.AddChild("Tile").AddComponent<PellamoMenuItem>();
            };
        });
        world.RunFor(kSettle);
        return Control();
    }

    PellamoMenuControl& Control() { return *PellamoMenuControl::instance(); }

    /// The tiles of the current view, in order.
    std::vector<PellamoMenuItem*> Tiles() {
        std::vector<PellamoMenuItem*> tiles;
        platform::Node& content = Control().node();
        for (int i = 0; i < content.childCount(); ++i)
            if (auto* item = content.GetChild(i)->GetComponent<PellamoMenuItem>()) tiles.push_back(item);
        return tiles;
    }

    /// Switches the view as a large button would, and waits for the fade.
    void Switch(MenuState state) {
        Control().OnLargeButtonPressed(state);
        world.RunFor(kSettle);
    }

    /// Taps the middle of `node` on the screen.
    void TapNode(platform::Node& node) {
        const platform::Vector2 p = node.LocalToScreenPoint(node.rect().center());
        world.Tap(-1, p.x, p.y);
    }

    /// The content's vertical scroll offset.
    float Offset() { return Control().node().anchoredPosition().y; }
    void ScrollTo(float y) { Control().node().SetAnchoredPosition({0, y}); }
};

} // namespace pellamo::testing
