// CanDragImageAlfa: a touch where the picture is clear passes, one where its alpha is above 0.05
// hits; without pixels every point hits.
#include <gtest/gtest.h>

#include <memory>

#include "handling/CanDragImageAlfa.h"
#include "platform/core/Node.h"
#include "platform/render/Image.h"
#include "support/TestWorld.h"

namespace {

class CanDragImageAlfaTest : public WorldTest {};

TEST_F(CanDragImageAlfaTest, ClearCornersPassAndSolidPixelsHit) {
    // 4 × 4: solid but for the top-left texel, and the bottom-right one barely visible.
    auto picture = std::make_shared<platform::Image>(4, 4, platform::Color32{200, 100, 50, 255});
    picture->At(0, 0).a = 0;
    picture->At(3, 3).a = 12; // 0.047: clear enough to pass
    platform::Node& node = platform::Node::CreateRoot("Picture");
    node.SetSizeDelta({400, 400}); // pivot at the centre: local -200..200
    auto& test = node.AddComponent<pellamo::CanDragImageAlfa>();
    EXPECT_TRUE(test.CanDrag({-190, 190})) << "no picture yet";
    test.picture = picture;
    EXPECT_FALSE(test.CanDrag({-190, 190})); // inside the clear top-left texel
    EXPECT_FALSE(test.CanDrag({190, -190})); // alpha 12 of 255 is not above 0.05
    EXPECT_TRUE(test.CanDrag({0, 0}));
    EXPECT_TRUE(test.CanDrag({-110, 110})); // next texel, blended with solid ones
    EXPECT_NEAR(pellamo::CanDragImageAlfa::SampleAlpha(*picture, {0.25f, 0.75f}), 0.75f, 0.01f);
}

} // namespace
