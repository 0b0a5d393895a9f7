#include <gtest/gtest.h>

#include "platform/render/Window.h"

using platform::Window;
using platform::WindowSize;

TEST(WindowTest, ParsesWindowSizeArgument) {
    struct Case {
        const char* text;
        std::optional<WindowSize> expected;
    };
    const Case cases[] = {
        {"1080x1920", WindowSize{1080, 1920}},
        {"800X600", WindowSize{800, 600}},
        {"1x1", WindowSize{1, 1}},
        {"16384x16384", WindowSize{16384, 16384}},
        {"16385x10", std::nullopt},
        {"0x100", std::nullopt},
        {"-5x100", std::nullopt},
        {"100", std::nullopt},
        {"100x", std::nullopt},
        {"x100", std::nullopt},
        {"10x20x30", std::nullopt},
        {" 10x20", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Window::ParseSize(c.text), c.expected) << '"' << c.text << '"';
}

TEST(WindowTest, HeadlessWindowHasTheAskedSize) {
    platform::WindowOptions options;
    options.headless = true;
    options.width = 300;
    options.height = 200;
    auto window = Window::Create(options);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->Headless());
    EXPECT_EQ(window->Size(), (WindowSize{300, 200}));
    EXPECT_EQ(window->DrawableSize(), (WindowSize{300, 200}));
    EXPECT_FLOAT_EQ(window->PixelScale(), 1.0f);
    window->SetSize(320, 240);
    EXPECT_EQ(window->Size(), (WindowSize{320, 240}));
}
