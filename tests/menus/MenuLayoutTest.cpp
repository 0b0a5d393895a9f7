// The menu on phone and tablet shapes in both orientations: two columns on portrait phones and
// 4:3 tablets, three on landscape screens; cells, spacing and margin from the grid's width; the
// large buttons along the bottom in portrait and down the left in landscape.
#include <gtest/gtest.h>

#include <cmath>

#include "menus/PellamoMenuControl.h"
#include "menus/PellamoMenuLayoutAdjust.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/ui/GridLayoutGroup.h"
#include "scenes/SceneRegistry.h"
#include "support/TestWorld.h"

namespace {

struct Shape {
    int w, h, columns;
    bool landscape;
};

TEST(MenuLayoutTest, GridAndButtonsFollowTheScreenShape) {
    const Shape shapes[] = {{1080, 1920, 2, false},
                            {540, 960, 2, false},
                            {1536, 2048, 2, false},
                            {1920, 1080, 3, true},
                            {2048, 1536, 3, true}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        TestWorld world;
        platform::Screen::SetSize(s.w, s.h);
        pellamo::RegisterScenes(world.scenes());
        world.scenes().LoadSceneImmediate("Main Menu");
        world.RunFor(0.6);
        auto& grid = pellamo::PellamoMenuControl::instance()->node();
        const auto& layout = *grid.GetComponent<platform::GridLayoutGroup>();
        const float k = grid.GetComponent<pellamo::PellamoMenuLayoutAdjust>()->spacingK;
        const float n = static_cast<float>(s.columns);
        const float c = grid.rect().width / (k * (n + 1) + n);
        EXPECT_EQ(layout.constraintCount, s.columns);
        EXPECT_NEAR(layout.cellSize.x, c, 0.01f);
        EXPECT_NEAR(layout.spacing.x, c * k, 0.01f);
        EXPECT_EQ(layout.padding.left, std::nearbyint(c * k));
        // The first row fills the grid's width exactly.
        EXPECT_NEAR(layout.padding.left * 2 + n * c + (n - 1) * c * k, grid.rect().width, 1.0f);

        const auto bar = grid.root().Find("Large Buttons")->GetWorldCorners();
        const auto view = grid.parent()->GetWorldCorners();
        if (s.landscape) {
            EXPECT_FLOAT_EQ(bar[0].x, 0.0f);
            EXPECT_NEAR(view[0].x, bar[2].x, 0.5f) << "the grid starts right of the button column";
            EXPECT_FLOAT_EQ(view[0].y, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(bar[0].y, 0.0f);
            EXPECT_NEAR(view[0].y, bar[2].y, 0.5f) << "the grid starts above the button bar";
            EXPECT_NEAR(bar[2].x, static_cast<float>(s.w), 0.5f);
        }
        world.engine().Shutdown();
    }
}

} // namespace
