/*
 * Checks the path from SVG text to sprites. The SvgRoot functions read a document's size and
 * rewrite its root element for a wanted size; RasteriseSvgFile turns a file into pixels, and
 * LoadArtFolder fills an atlas from a folder. Pixel tests sample points away from colour borders,
 * and the text tests compare whole strings. A single file that cannot be drawn throws ArtError,
 * while inside a folder it costs one logged error and the rest still load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/sdl/SvgRoot.h"
#include "platform/art.h"
#include "platform/engine/Log.h"

namespace {

const std::string kFixtures = std::string(INKDOTS_TEST_FIXTURES) + "/backend";

// Channels are widened to int so that a failed comparison prints numbers rather than characters.
struct Rgba {
    int r, g, b, a;
};

Rgba At(const Engine::Image& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Checks the channels separately, so a failure names the pixel and shows which of them is off.
void ExpectColour(const Engine::Image& image, int x, int y, Rgba want) {
    const Rgba got = At(image, x, y);
    EXPECT_EQ(got.r, want.r) << "at " << x << "," << y;
    EXPECT_EQ(got.g, want.g) << "at " << x << "," << y;
    EXPECT_EQ(got.b, want.b) << "at " << x << "," << y;
    EXPECT_EQ(got.a, want.a) << "at " << x << "," << y;
}

TEST(ArtTest, RasterisesAtTheAskedSize) {
    const Engine::Image image = Engine::RasteriseSvgFile(kFixtures + "/halves.svg", 50, 100);
    ASSERT_EQ(image.width, 50);
    ASSERT_EQ(image.height, 100);
    ExpectColour(image, 10, 50, {255, 0, 0, 255});
    ExpectColour(image, 40, 50, {0, 0, 255, 255});
    // The last pixel of the last row shows that the drawing fills the image right to its corner.
    ExpectColour(image, 49, 99, {0, 0, 255, 255});
}

TEST(ArtTest, AnotherAspectIsCentredWithClearMargins) {
    const Engine::Image image = Engine::RasteriseSvgFile(kFixtures + "/halves.svg", 100, 100);
    ASSERT_EQ(image.width, 100);
    ASSERT_EQ(image.height, 100);
    // The drawing is half as wide as it is high, so in a 100 by 100 image it covers x from 25 to
    // 75. Columns 10 and 90 fall in the clear margins, 30 and 70 in the two halves.
    EXPECT_EQ(At(image, 10, 50).a, 0);
    ExpectColour(image, 30, 50, {255, 0, 0, 255});
    ExpectColour(image, 70, 50, {0, 0, 255, 255});
    EXPECT_EQ(At(image, 90, 50).a, 0);
}

TEST(ArtTest, ErrorsNameTheFile) {
    const std::string missing = kFixtures + "/no-such.svg";
    const std::string broken = kFixtures + "/art/broken.svg";
    for (const std::string& path : {missing, broken}) {
        try {
            Engine::RasteriseSvgFile(path, 10, 10);
            // Reached only when the call above did not throw.
            ADD_FAILURE() << "no error for " << path;
        } catch (const Engine::ArtError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    // A zero side and an enormous one are refused with the same error type as a bad file.
    EXPECT_THROW(Engine::RasteriseSvgFile(kFixtures + "/halves.svg", 0, 10), Engine::ArtError);
    EXPECT_THROW(Engine::RasteriseSvgFile(kFixtures + "/halves.svg", 10, 100000), Engine::ArtError);
}

TEST(ArtTest, AFolderLoadsByFileNameAndSkipsWhatFails) {
    std::vector<std::string> errors;
    // The sink writes into a local vector, so the old one is put back before this test ends.
    auto old = Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(line);
    });
    Engine::Atlas atlas;
    const int added = Engine::LoadArtFolder(kFixtures + "/art", atlas, {2.0f});
    Engine::Log::SetSink(old);

    // Only the sprites that loaded are counted; broken.svg is not among them.
    EXPECT_EQ(added, 2);
    ASSERT_TRUE(atlas.Has("dot"));
    ASSERT_TRUE(atlas.Has("panel"));
    EXPECT_FALSE(atlas.Has("readme"));
    EXPECT_EQ(atlas.Find("dot").Rect().w, 32);  // viewBox size times the scale
    // At scale 2 the 80 by 48 sprite comes from a 40 by 24 drawing.
    EXPECT_EQ(atlas.Find("panel").Rect().w, 80);
    EXPECT_EQ(atlas.Find("panel").Rect().h, 48);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.svg"), std::string::npos) << errors[0];

    EXPECT_THROW(Engine::LoadArtFolder(kFixtures + "/no-such-folder", atlas), Engine::ArtError);
}

TEST(SvgRootTest, DocumentSizeFromAttributesOrViewBox) {
    struct Case {
        const char* svg;
        float w, h;
    };
    // An inch counts as 96 pixels. With a 30 by 15 viewBox and a width of 60, the height follows
    // as 60 * 15 / 30 = 30. An svg tag inside a comment is not taken for the root.
    const Case cases[] = {
        {"<svg width='10' height='20'/>", 10, 20},
        {"<svg width=\"10px\" height=\"1in\"></svg>", 10, 96},
        {"<svg viewBox='0 0 30 15'/>", 30, 15},
        {"<svg viewBox='0,0,30,15' width='60'/>", 60, 30},  // the other side follows
        {"<?xml version='1.0'?><!-- <svg width='1' height='1'> --><svg\n width='7' height='8'/>", 7,
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        const auto size = Backend::SvgDocumentSize(c.svg);
        ASSERT_TRUE(size.has_value());
        EXPECT_FLOAT_EQ(size->width, c.w);
        EXPECT_FLOAT_EQ(size->height, c.h);
    }
    // In turn: another root element, percentages that give no size of their own, an attribute cut
    // off before its closing quote, and a tag that merely starts with "svg".
    for (const char* bad : {"<html/>", "<svg width='100%' height='100%'/>", "<svg width='10",
                            "<svgfoo width='1' height='1'/>"})
        EXPECT_FALSE(Backend::SvgDocumentSize(bad).has_value()) << bad;
}

TEST(SvgRootTest, RewriteReplacesTheSizeAndKeepsTheRest) {
    // With no viewBox in the source, the old 10 by 20 size becomes one, so the drawing scales to
    // 50 by 100 instead of being cropped.
    const auto out = Backend::SvgWithRootSize(
        "<svg id='a' width='10' height='20' fill='red'><g/></svg>", 50, 100);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(
        *out,
        "<svg width=\"50\" height=\"100\" viewBox=\"0 0 10 20\" id='a'   fill='red'><g/></svg>");
    // 6 by 8 has the same shape as the 3 by 4 view, so the viewBox stays as it was.
    const auto kept = Backend::SvgWithRootSize("<svg viewBox=\"1 2 3 4\"/>", 6, 8);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, "<svg width=\"6\" height=\"8\" viewBox=\"1 2 3 4\" />");
    // A wider ask widens the view around the picture's centre.
    const auto wide = Backend::SvgWithRootSize("<svg viewBox=\"0 0 10 20\"/>", 40, 40);
    // The square ask needs a view 20 units wide for its 20 of height. The 10 extra units are split
    // evenly, which moves the left edge to -5.
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(*wide, "<svg width=\"40\" height=\"40\" viewBox=\"-5 0 20 20\" />");
}

}  // namespace
