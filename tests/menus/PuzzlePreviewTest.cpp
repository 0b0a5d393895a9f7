// The preview's parts alone: the grid overlay (missing pictures included) and the overlay colour
// from the picture's brightness.
#include <gtest/gtest.h>

#include "menus/PellamoPuzzleGridLoader.h"
#include "menus/PellamoPuzzleImageLoader.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "support/TestWorld.h"

namespace {

// Checks that the grid overlay hides when its picture cannot be loaded and returns with a size
// that has one, and that a picture's measured brightness picks the contrasting overlay colour. The
// first test needs a small canvas scene; the second needs only a renderer and a loader outside any
// scene.
class PuzzlePreviewTest : public WorldTest {};

TEST_F(PuzzlePreviewTest, MissingOverlayIsLoggedAndHiddenUntilASizeWithOneIsChosen) {
    platform::UiImage* image = nullptr;
    pellamo::PellamoPuzzleGridLoader* loader = nullptr;
    world.BuildScene([&](platform::Scene& scene) {
        platform::Node& canvas = scene.CreateRoot("Canvas");
        canvas.AddComponent<platform::Canvas>();
        platform::Node& grid = canvas.AddChild("Grid");
        image = &grid.AddComponent<platform::UiImage>();
        loader = &grid.AddComponent<pellamo::PellamoPuzzleGridLoader>();
    });
    loader->PinPiecesPerSide(9); // no Grids/grid_9 ships
    world.RunFrames(1);
    EXPECT_TRUE(world.LogContains("Failed to load grid image from Resources/Grids/Grids/grid_9"));
    EXPECT_FALSE(image->enabled());
    // No frame is run after this call, so the sprite must be loaded and the image enabled again
    // within the call itself.
    loader->PinPiecesPerSide(6);
    EXPECT_TRUE(image->enabled());
    EXPECT_TRUE(image->sprite.Valid());
}

TEST_F(PuzzlePreviewTest, LightPictureGetsTheDarkOverlayAndDarkPictureTheLightOne) {
    platform::Renderer* renderer = world.renderer();
    ASSERT_NE(renderer, nullptr);
    pellamo::PellamoPuzzleImageLoader loader;
    struct Case {
        platform::Color32 fill;
        float brightness;
        platform::Color overlay;
    };
    // A pure channel measures as its own weight, so full green gives 0.7152 and counts as light,
    // while full blue gives 0.0722 and counts as dark. The switch between the overlays must lie
    // somewhere between these two values.
    const Case cases[] = {
        {{255, 255, 255, 255}, 1.0f, loader.darkColor},
        {{0, 0, 0, 255}, 0.0f, loader.lightColor},
        {{0, 255, 0, 255}, 0.7152f, loader.darkColor},  // green weighs most
        {{0, 0, 255, 255}, 0.0722f, loader.lightColor}, // blue least
    };
    for (const Case& c : cases) {
        // One flat colour fills the picture, so its mean brightness is that colour's, wherever the
        // samples are taken.
        const platform::Texture texture = renderer->CreateTexture(platform::Image(300, 200, c.fill));
        const float b = pellamo::PellamoPuzzleImageLoader::MeasureBrightness(*renderer, texture);
        EXPECT_NEAR(b, c.brightness, 0.01f);
        EXPECT_EQ(loader.OverlayColor(b), c.overlay);
    }
}

} // namespace
