#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "level/data/VectorPicture.h"
#include "level/picture/PictureRender.h"
#include "level/picture/Rasteriser.h"

namespace {

using Data::VectorPicture;

// A closed square contour of straight cubic segments, anticlockwise when `ccw`.
VectorPicture::Contour Square(float x0, float y0, float side, bool ccw = true) {
    std::vector<Engine::Vec2> corners{
        {x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
    if (!ccw) std::swap(corners[1], corners[3]);
    VectorPicture::Contour c{{corners[0]}, true};
    for (size_t k = 1; k <= 4; ++k) {
        const Engine::Vec2 a = corners[k - 1], b = corners[k % 4];
        c.points.insert(c.points.end(), {a + (b - a) * (1.0f / 3), a + (b - a) * (2.0f / 3), b});
    }
    return c;
}

// Pictures framed on the [0, 10] square (and the render's margin round it).
VectorPicture Framed(std::vector<VectorPicture::Shape> shapes) {
    VectorPicture p;
    p.minX = 0, p.minY = 0, p.maxX = 10, p.maxY = 10;
    p.shapes = std::move(shapes);
    return p;
}

// Covered pixels, each counted by how much the colour covers it (red channel 0 = full).
double InkArea(const Engine::Image& image) {
    double sum = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) sum += 1.0 - image.At(x, y)[0] / 255.0;
    return sum;
}

TEST(Rasteriser, CoverageOfAnOffGridSquareIsItsArea) {
    Picture::Rasteriser r(64, 64);
    r.AddPolygon({{10.3f, 10.6f}, {40.55f, 10.6f}, {40.55f, 33.2f}, {10.3f, 33.2f}});
    Picture::Rasteriser::Box box;
    const std::vector<uint8_t>& cover = r.Cover(Picture::FillRule::NonZero, box);
    const auto share = [&](size_t i) { return cover[i] / float{Picture::Rasteriser::kSamples}; };
    double sum = 0;
    for (size_t i = 0; i < cover.size(); ++i) sum += share(i);
    EXPECT_NEAR(sum, 30.25 * 22.6, 30.25 * 22.6 * 0.01);
    EXPECT_FLOAT_EQ(share(20 * 64 + 20), 1.0f);
    EXPECT_FLOAT_EQ(share(5 * 64 + 5), 0.0f);
    // An edge pixel is partly covered; the next call starts clean.
    EXPECT_GT(share(20 * 64 + 10), 0.4f);
    EXPECT_LT(share(20 * 64 + 10), 0.9f);
    r.AddPolygon({{0, 0}, {4, 0}, {4, 4}});
    const std::vector<uint8_t>& again = r.Cover(Picture::FillRule::NonZero, box);
    EXPECT_EQ(again[20 * 64 + 20], 0);
}

TEST(PictureRender, FillRulesDecideTheHoleAndLayersTakeThePlayersColour) {
    const Engine::Color black{0, 0, 0, 1}, red{1, 0, 0, 1};
    struct Case {
        VectorPicture::Rule rule;
        bool innerCcw;
        bool holeFilled;
    };
    for (const Case c : {Case{VectorPicture::Rule::EvenOdd, true, false},
                         Case{VectorPicture::Rule::NonZero, true, true},
                         Case{VectorPicture::Rule::NonZero, false, false}}) {
        VectorPicture::Shape ring;
        ring.contours = {Square(0, 0, 10), Square(3, 3, 4, c.innerCcw)};
        ring.rule = c.rule;
        ring.colour = black;
        ring.fillLayer = 0;
        const VectorPicture picture = Framed({ring});
        const Engine::Image own = Picture::Render(picture, 103, {});
        const int mid = 103 / 2;
        EXPECT_EQ(own.At(mid, mid)[0] == 0, c.holeFilled);
        EXPECT_EQ(own.At(10, mid)[0], 0);  // the ring itself
        // Painted red by the player: the layer's shapes change, nothing else.
        const Engine::Image painted = Picture::Render(picture, 103, {red});
        EXPECT_EQ(painted.At(10, mid)[0], 255);
        EXPECT_EQ(painted.At(10, mid)[1], 0);
    }
}

TEST(PictureRender, StrokesHaveRoundJoinsAndTheirCapsAtTheirWidth) {
    // A width-1 stroke along three sides of a square: its ink is the bands less their overlap
    // inside the two corners, the quarter discs outside them, and the caps: two half discs
    // when round, nothing when butt, two half squares when square.
    const double bands = 3 * 6 * 1.0 - 2 * 0.25 + 2 * std::numbers::pi * 0.25 / 4;
    const struct {
        VectorPicture::Cap cap;
        double caps;
    } cases[] = {{VectorPicture::Cap::Round, std::numbers::pi * 0.25},
                 {VectorPicture::Cap::Butt, 0.0},
                 {VectorPicture::Cap::Square, 2 * 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cap));
        VectorPicture::Shape stroke;
        stroke.stroke = true;
        stroke.width = 1.0f;
        stroke.cap = c.cap;
        stroke.colour = {0, 0, 0, 1};
        VectorPicture::Contour open = Square(2, 2, 6);
        open.points.resize(10);  // three of the four sides
        open.closed = false;
        stroke.contours = {open};
        const int size = 1024;
        const double pxPerUnit = size / (10 * (1 + 2 * Picture::Framing::kMargin));
        const double expected = (bands + c.caps) * pxPerUnit * pxPerUnit;
        const double ink = InkArea(Picture::Render(Framed({stroke}), size, {}));
        EXPECT_NEAR(ink, expected, expected * 0.002);
    }
}

TEST(PictureRender, AShadedBandKeepsItsDifferenceInThePlayersColour) {
    VectorPicture::Shape body, band;
    body.contours = {Square(0, 0, 10)};
    body.colour = {0.57f, 0.83f, 0.96f, 1};
    body.fillLayer = 0;
    band.contours = {Square(6, 0, 4)};
    band.colour = {0.38f, 0.70f, 0.89f, 1};
    band.fillLayer = 0;
    band.base = body.colour;
    const VectorPicture picture = Framed({body, band});
    const Engine::Image own = Picture::Render(picture, 103, {});
    EXPECT_NEAR(own.At(90, 90)[2], 227, 1);  // the band's own blue with the art's colours
    const Engine::Image red = Picture::Render(picture, 103, {{0.9f, 0.2f, 0.2f, 1}});
    const uint8_t* bodyPx = red.At(20, 50);
    const uint8_t* bandPx = red.At(90, 90);
    EXPECT_GT(bodyPx[0], 200);
    EXPECT_GT(bandPx[0], bandPx[2]);                                                  // still red
    EXPECT_LT(bandPx[0] + bandPx[1] + bandPx[2], bodyPx[0] + bodyPx[1] + bodyPx[2]);  // darker
}

}  // namespace
