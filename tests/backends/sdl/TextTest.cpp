/*
 * Tests the text renderer with real fonts found on the machine. Lines are rendered to images and
 * judged by size and by the pixels that carry ink, not against stored pictures, so small
 * differences in rasterising do not matter. The cache test looks at which image comes back.
 */
#include <gtest/gtest.h>

#include <string>

#include "backends/sdl/SdlTextRenderer.h"

namespace {

using Backend::SdlTextRenderer;
using Engine::Font;
using Engine::Image;

// Pixels that carry ink, and whether all of them are white.
struct Ink {
    int count = 0;
    bool allWhite = true;
};

// Fully transparent pixels are skipped because their colour is never seen. Soft edge pixels count
// as ink and must be white too, with only alpha carrying the coverage. An empty image gives a
// count of 0 and leaves `allWhite` true, so callers check the count as well.
Ink InkOf(const Image& image) {
    Ink ink;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            if (p[3] == 0) continue;
            ++ink.count;
            ink.allWhite &= p[0] == 255 && p[1] == 255 && p[2] == 255;
        }
    return ink;
}

TEST(TextTest, FindsTheRoundedFont) {
    const Backend::FontFiles files = Backend::FindFonts();
    ASSERT_FALSE(files.regular.empty());
    EXPECT_FALSE(files.bold.empty());
    // fonts-quicksand is one of the project's packages; DejaVu is only the fallback.
    EXPECT_NE(files.regular.find("Quicksand"), std::string::npos) << files.regular;
}

TEST(TextTest, RendersWhiteInkAtTheMeasuredSize) {
    SdlTextRenderer text;
    ASSERT_TRUE(text.Ok());
    for (const char* line : {"Inkdots", "Level 12", "Café ✓"}) {
        SCOPED_TRACE(line);
        const auto image = text.RenderLine(line, 32, Font::Regular);
        ASSERT_FALSE(image->Empty());
        const Ink ink = InkOf(*image);
        EXPECT_GT(ink.count, 50);
        EXPECT_TRUE(ink.allWhite);  // tinted when drawn
        // Layout relies on Measure, so it must agree with the rendered image to the pixel.
        const Engine::TextSize size = text.Measure(line, 32, Font::Regular);
        EXPECT_EQ(size.width, image->width);
        EXPECT_EQ(size.height, image->height);
    }
}

TEST(TextTest, SizeAndFontChangeTheLine) {
    SdlTextRenderer text;
    const auto small = text.Measure("Coins", 20, Font::Regular);
    const auto large = text.Measure("Coins", 40, Font::Regular);
    // Doubling the size should about double the line. The bound of one and a half times leaves
    // room for rounding and hinting.
    EXPECT_GT(large.width, small.width * 3 / 2);
    EXPECT_GT(large.height, small.height * 3 / 2);
    const auto regular = text.RenderLine("Coins", 40, Font::Regular);
    const auto bold = text.RenderLine("Coins", 40, Font::Bold);
    // Bold strokes are thicker, so the same word covers more pixels. This would fail if both fonts
    // led to the same face.
    EXPECT_GT(InkOf(*bold).count, InkOf(*regular).count);
}

TEST(TextTest, LinesAreCachedByTextSizeAndFont) {
    // A cap of 3 is just enough for the three variants of "Play" below, so the next new line must
    // push one out.
    SdlTextRenderer text(Backend::FindFonts(), 3);
    const auto first = text.RenderLine("Play", 30, Font::Regular);
    // The comparison is of image handles, not pixels. That is what makes the last check work:
    // "Play" at 30 rendered again looks the same but is a new image.
    EXPECT_EQ(text.RenderLine("Play", 30, Font::Regular), first);
    EXPECT_NE(text.RenderLine("Play", 31, Font::Regular), first);
    EXPECT_NE(text.RenderLine("Play", 30, Font::Bold), first);
    EXPECT_EQ(text.CachedLines(), 3u);
    // "Play"/30 was used least recently once another line comes in: it goes, the cap holds.
    text.RenderLine("Shop", 30, Font::Regular);
    EXPECT_EQ(text.CachedLines(), 3u);
    EXPECT_NE(text.RenderLine("Play", 30, Font::Regular), first);
}

TEST(TextTest, EmptyTextIsAnEmptyLine) {
    SdlTextRenderer text;
    // The result can still be dereferenced for empty text, so callers need no null check, only
    // Empty().
    EXPECT_TRUE(text.RenderLine("", 30, Font::Regular)->Empty());
    EXPECT_EQ(text.Measure("", 30, Font::Regular), Engine::TextSize{});
}

}  // namespace
