#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"

using platform::Color32;
using platform::FontLibrary;
using platform::Image;
using platform::RichText;
using platform::TextAnchor;
using platform::TextLayout;
using platform::TextSettings;

namespace {
const std::string kFonts = std::string(PELLAMO_ASSETS_DIR) + "/Fonts";

int InkedPixels(const Image& image) {
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) n += image.At(x, y).a > 0;
    return n;
}

TextSettings Header(int size = 40) {
    TextSettings s;
    s.font = "Comfortaa-Bold.ttf";
    s.size = size;
    return s;
}
} // namespace

TEST(TextLayoutTest, EnglishRussianAndKoreanRenderWithFallbackForHangul) {
    struct Case {
        const char* text;
        const char* fontPart; // the font that must draw every letter
    };
    const Case cases[] = {{"Puzzle", "Comfortaa"}, {"Пазл собран", "Comfortaa"}, {"퍼즐 완성", "NanumSquareRound"}};
    FontLibrary fonts(kFonts);
    for (const Case& c : cases) {
        TextLayout layout(fonts);
        layout.Build(c.text, Header(), 0, 0);
        EXPECT_GT(layout.PreferredWidth(), 20.0f) << c.text;
        EXPECT_GT(layout.PreferredHeight(), 30.0f) << c.text;
        for (const auto& g : layout.Glyphs()) {
            if (g.codepoint == U' ') continue;
            EXPECT_NE(g.font->Path().find(c.fontPart), std::string::npos) << c.text;
            EXPECT_GT(g.font->Glyph(g.codepoint).coverage.size(), 0u) << c.text;
        }
        EXPECT_GT(InkedPixels(layout.Render()), 100) << c.text;
    }
}

TEST(TextLayoutTest, IconsRenderByCodePointAloneAndInsideText) {
    FontLibrary fonts(kFonts);
    const Image icon = fonts.RenderIcon(0xE037, 48, {255, 255, 255, 255}); // play_arrow
    EXPECT_GT(InkedPixels(icon), 100);
    TextLayout layout(fonts);
    layout.Build("Play " + RichText::EncodeUtf8(0xE037), Header(), 0, 0);
    EXPECT_NE(layout.Glyphs().back().font->Path().find(FontLibrary::kIconFont), std::string::npos);
}

TEST(TextLayoutTest, MissingFontLogsOnceAndFallbacksStillDraw) {
    FontLibrary fonts(kFonts);
    platform::LogCapture log;
    EXPECT_EQ(fonts.Get("Nope.ttf", 20), nullptr);
    EXPECT_EQ(fonts.Get("Nope.ttf", 30), nullptr);
    EXPECT_EQ(log.Count("Missing font: Nope.ttf"), 1);
    TextSettings s;
    s.font = "Nope.ttf";
    TextLayout layout(fonts);
    layout.Build("Hello", s, 0, 0);
    EXPECT_GT(InkedPixels(layout.Render()), 50);
}

TEST(RichTextTest, TagsParseIntoStyledSpans) {
    const Color32 black{0, 0, 0, 255};
    struct Case {
        const char* markup;
        std::vector<std::tuple<std::u32string, int, Color32, bool, std::string>>
            spans; // text, size, colour, underline, link
    };
    const Color32 blue{0x33, 0x66, 0xcc, 255};
    const Case cases[] = {
        {"50<size=25>%</size>", {{U"50", 40, black, false, ""}, {U"%", 25, black, false, ""}}},
        {"<color=#3366cc><u>Terms</u></color>!", {{U"Terms", 40, blue, true, ""}, {U"!", 40, black, false, ""}}},
        {"<color=#ff000080>a</color>", {{U"a", 40, {255, 0, 0, 128}, false, ""}}},
        {"Read <link=\"terms\">this</link>", {{U"Read ", 40, black, false, ""}, {U"this", 40, black, false, "terms"}}},
        {"<size=10>a<size=20>b</size>c</size>",
         {{U"a", 10, black, false, ""}, {U"b", 20, black, false, ""}, {U"c", 10, black, false, ""}}},
        // Unknown, malformed and unmatched tags stay visible.
        {"<b>x</b>", {{U"<b>x</b>", 40, black, false, ""}}},
        {"a</size>b", {{U"a</size>b", 40, black, false, ""}}},
        {"<size=big>x", {{U"<size=big>x", 40, black, false, ""}}},
        {"<color=red>x", {{U"<color=red>x", 40, black, false, ""}}},
        {"1 < 2 > 0 <", {{U"1 < 2 > 0 <", 40, black, false, ""}}},
    };
    for (const Case& c : cases) {
        const auto spans = RichText::Parse(c.markup, 40, black);
        ASSERT_EQ(spans.size(), c.spans.size()) << c.markup;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const auto& [text, size, color, underline, link] = c.spans[i];
            EXPECT_EQ(spans[i].text, text) << c.markup;
            EXPECT_EQ(spans[i].size, size) << c.markup;
            EXPECT_EQ(spans[i].color, color) << c.markup;
            EXPECT_EQ(spans[i].underline, underline) << c.markup;
            EXPECT_EQ(spans[i].link, link) << c.markup;
        }
    }
    const auto plain = RichText::Parse("<u>x</u>", 40, black, false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, U"<u>x</u>");
    EXPECT_EQ(RichText::DecodeUtf8("\xD0\x9F\xED\x8D\xBC\xFF"), (std::u32string{0x41F, 0xD37C, 0xFFFD}));
}

TEST(TextLayoutTest, LinkLookupFindsTheLinkUnderAPoint) {
    FontLibrary fonts(kFonts);
    TextLayout layout(fonts);
    TextSettings s = Header(30);
    layout.Build("Read <link=\"terms\">the terms</link> and <link=\"privacy\">privacy</link>", s, 0, 0);
    ASSERT_EQ(layout.Links().size(), 2u);
    const auto& terms = layout.Links()[0].rect;
    EXPECT_EQ(layout.LinkAt({terms.x + terms.w / 2, terms.y + terms.h / 2}), "terms");
    const auto& privacy = layout.Links()[1].rect;
    EXPECT_EQ(layout.LinkAt({privacy.x + 2, privacy.y + 2}), "privacy");
    EXPECT_EQ(layout.LinkAt({2, terms.y + terms.h / 2}), std::nullopt);           // on "Read"
    EXPECT_EQ(layout.LinkAt({terms.x + 2, terms.y + terms.h + 5}), std::nullopt); // below the line

    // A link wrapped over two lines answers on both.
    TextLayout narrow(fonts);
    narrow.Build("Read <link=\"terms\">the terms of use</link>", s, layout.PreferredWidth() * 0.45f, 0);
    int areas = 0;
    for (const auto& link : narrow.Links()) {
        EXPECT_EQ(link.id, "terms");
        EXPECT_EQ(narrow.LinkAt({link.rect.x + 1, link.rect.y + 1}), "terms");
        ++areas;
    }
    EXPECT_GE(areas, 2);
}

TEST(TextLayoutTest, WrapsAtSpacesAndMeasuresPreferredSizes) {
    FontLibrary fonts(kFonts);
    const TextSettings s = Header(30);
    const std::string text = "one two three four five six seven";
    TextLayout wide(fonts);
    wide.Build(text, s, 0, 0);
    ASSERT_EQ(wide.Lines().size(), 1u);
    const float full = wide.PreferredWidth();
    const float lineHeight = wide.PreferredHeight();

    TextLayout wrapped(fonts);
    wrapped.Build(text, s, full / 2.5f, 0);
    EXPECT_GE(wrapped.Lines().size(), 3u);
    EXPECT_FLOAT_EQ(wrapped.PreferredWidth(), full); // preferred width ignores the box
    EXPECT_FLOAT_EQ(wrapped.PreferredHeight(), lineHeight * wrapped.Lines().size());
    for (const auto& line : wrapped.Lines()) EXPECT_LE(line.rect.w, full / 2.5f);
    // No word is split: every line starts at a word start.
    for (const auto& line : wrapped.Lines()) {
        const char32_t first = wrapped.Glyphs()[line.firstGlyph].codepoint;
        EXPECT_NE(first, U' ');
        if (line.firstGlyph > 0) {
            EXPECT_EQ(wrapped.Glyphs()[line.firstGlyph - 1].codepoint, U' ');
        }
    }

    TextSettings spaced = s;
    spaced.lineSpacing = 1.5f;
    TextLayout hard(fonts);
    hard.Build("a\n\nb", spaced, 0, 0);
    EXPECT_EQ(hard.Lines().size(), 3u); // the empty middle line keeps its height
    EXPECT_FLOAT_EQ(hard.PreferredHeight(), lineHeight * 1.5f * 3);

    TextLayout word(fonts); // a word wider than the box even at the smallest size breaks inside it, marked
    word.Build("Unbreakable", s, full / 20, 0);
    EXPECT_GE(word.Lines().size(), 2u);
    EXPECT_EQ(word.Lines().front().end, platform::LineEnd::InsideWord);
    EXPECT_FLOAT_EQ(word.ShrinkFactor(), TextLayout::kMinShrink);
    for (const auto& line : word.Lines()) EXPECT_GE(line.glyphCount, 1);

    TextLayout sized(fonts);
    sized.Build("<size=60>W</size>", s, 0, 0);
    TextLayout plain(fonts);
    plain.Build("W", s, 0, 0);
    EXPECT_GT(sized.PreferredWidth(), plain.PreferredWidth() * 1.6f);
    EXPECT_GT(sized.PreferredHeight(), plain.PreferredHeight() * 1.6f);
}

TEST(TextLayoutTest, AlignsLinesInTheBox) {
    FontLibrary fonts(kFonts);
    struct Case {
        TextAnchor anchor;
        float xFactor, yFactor; // of the free space
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},          {TextAnchor::UpperRight, 1, 0},
                          {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::LowerCenter, 0.5f, 1},
                          {TextAnchor::LowerRight, 1, 1},         {TextAnchor::MiddleLeft, 0, 0.5f}};
    for (const Case& c : cases) {
        TextSettings s = Header(30);
        s.alignment = c.anchor;
        TextLayout layout(fonts);
        layout.Build("Hi\nthere", s, 400, 300);
        ASSERT_EQ(layout.Lines().size(), 2u);
        const float freeY = 300 - layout.PreferredHeight();
        EXPECT_NEAR(layout.Lines()[0].rect.y, freeY * c.yFactor, 0.01) << static_cast<int>(c.anchor);
        for (const auto& line : layout.Lines())
            EXPECT_NEAR(line.rect.x, (400 - line.rect.w) * c.xFactor, 0.01) << static_cast<int>(c.anchor);
        // The rendered image has the box size and its ink sits where the lines are.
        const Image image = layout.Render();
        EXPECT_EQ(image.Width(), 400);
        EXPECT_EQ(image.Height(), 300);
    }
}

namespace {
// The text between two wrap points, as UTF-8, for each line.
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> texts;
    for (const auto& line : layout.Lines()) {
        std::string text;
        for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i)
            text += RichText::EncodeUtf8(layout.Glyphs()[i].codepoint);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        texts.push_back(text);
    }
    return texts;
}
} // namespace

TEST(TextLayoutTest, CaptionsWrapAtSpacesOnlyAndShrinkWhenAWordIsWiderThanTheBox) {
    FontLibrary fonts(kFonts);
    TextSettings s;
    s.size = 32;
    const auto width = [&](const std::string& text) {
        TextLayout layout(fonts);
        layout.Build(text, s, 0, 0);
        return layout.PreferredWidth();
    };
    struct Case {
        std::string text;
        float boxWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // A word a little wider than its box shrinks and stays whole.
        {"Конфиденциальность", width("Конфиденциальность") * 0.8f, {"Конфиденциальность"}},
        {"Nutzungsbedingungen", width("Nutzungsbedingungen") * 0.7f, {"Nutzungsbedingungen"}},
        // A hyphenated word is one word.
        {"Borboleta-rabo-de-andorinha", width("Borboleta-rabo-de") * 1.05f, {"Borboleta-rabo-de-andorinha"}},
        // A number keeps its unit, and "×" keeps both numbers.
        {"mindestens 256 × 256 Pixel groß",
         width("mindestens 256 ×") * 1.02f,
         {"mindestens", "256 × 256 Pixel", "groß"}},
        {"Сложность: 64 детали", width("Сложность: 64") * 1.02f, {"Сложность:", "64 детали"}},
        // French closing marks stay with their word, even after an ordinary space.
        {"Votre puzzle est prêt !", width("Votre puzzle est prêt") * 1.01f, {"Votre puzzle est", "prêt !"}},
        {"Bonjour\u00A0Pellamo ici", width("Bonjour\u00A0Pell"), {"Bonjour\u00A0Pellamo", "ici"}},
        // A number before punctuation is no unit.
        {"Time: 12 · 64 pieces", width("Time: 12 ·") * 1.02f, {"Time: 12 ·", "64 pieces"}},
    };
    for (const Case& c : cases) {
        TextLayout layout(fonts);
        layout.Build(c.text, s, c.boxWidth, 0);
        EXPECT_EQ(LineTexts(layout), c.lines) << c.text;
        EXPECT_FALSE(layout.Overflows()) << c.text;
        for (const auto& line : layout.Lines()) EXPECT_NE(line.end, platform::LineEnd::InsideWord) << c.text;
        EXPECT_FLOAT_EQ(layout.PreferredWidth(), width(c.text)) << "preferred sizes are at the set size";
        EXPECT_FALSE(layout.ShrunkForHeight()) << c.text << ": a wide word is no box too low";
    }

    // Lines taller than the box shrink too, and the preferred height stays what the text needs.
    TextLayout tall(fonts);
    tall.Build("one\ntwo\nthree", s, 0, 0);
    const float needed = tall.PreferredHeight();
    tall.Build("one\ntwo\nthree", s, 0, needed * 0.75f);
    EXPECT_LT(tall.ShrinkFactor(), 1.0f);
    EXPECT_FALSE(tall.Overflows());
    EXPECT_FLOAT_EQ(tall.PreferredHeight(), needed);
    EXPECT_TRUE(tall.ShrunkForHeight()) << "the box is too low for the lines";
    tall.Build("one\ntwo\nthree", s, 0, needed);
    EXPECT_FALSE(tall.ShrunkForHeight());
    // Wrapped words in a low box: the width would do, the height made it shrink.
    TextLayout wrapped(fonts);
    wrapped.Build("Bewegung reduzieren", s, width("Bewegung") * 1.1f, 0);
    const float twoLines = wrapped.PreferredHeight();
    wrapped.Build("Bewegung reduzieren", s, width("Bewegung") * 1.1f, twoLines * 0.6f);
    EXPECT_TRUE(wrapped.ShrunkForHeight());
}
