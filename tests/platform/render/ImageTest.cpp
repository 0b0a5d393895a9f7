// Image: new and resized images hold exactly the fill asked for, whether their memory is new
// (zeroed by the allocator) or reused from earlier pixels.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Image.h"

using platform::Color32;
using platform::Image;

namespace {

bool AllAre(const Image& image, Color32 c) {
    return std::all_of(image.Pixels(), image.Pixels() + image.Width() * image.Height(),
                       [c](Color32 p) { return p == c; });
}

} // namespace

TEST(ImageTest, EveryResizeHoldsOnlyItsFill) {
    const Color32 red{255, 0, 0, 255};
    Image image(300, 300, red); // large enough to come straight from the system
    EXPECT_TRUE(AllAre(image, red));
    image.Resize(100, 100); // shrinks in place over red pixels
    EXPECT_TRUE(AllAre(image, Color32{}));
    image.At(5, 5) = red;
    image.Resize(300, 300); // grows back within the kept buffer
    EXPECT_TRUE(AllAre(image, Color32{}));
    image.Resize(1000, 1000); // needs a new buffer
    EXPECT_TRUE(AllAre(image, Color32{}));
    image.Resize(1200, 1000, red);
    EXPECT_TRUE(AllAre(image, red));
    const Image copy = image.Clone();
    EXPECT_TRUE(AllAre(copy, red));
    EXPECT_TRUE(AllAre(Image(7, 3), Color32{}));
}
