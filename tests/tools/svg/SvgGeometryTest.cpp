/*
 * Checks how SVG text becomes geometry: path data and shapes turn into cubic segments, transforms
 * and paint settings are applied, and fill rules decide what a mask covers. Path strings go
 * straight to ParsePathData, while whole documents go through ReadDocument or ParseDocument and
 * are examined shape by shape. Subpaths hold a start point followed by three points per segment,
 * so n segments take 3n + 1 points, and the expected lists are written in that layout. Malformed
 * or unsupported input must throw a GeometryError with an exact message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/svg/Coverage.h"
#include "tools/svg/Document.h"
#include "tools/svg/PathData.h"

namespace {

using Svg::Point;
using Svg::SubPath;

const std::string kFixtures = std::string(INKDOTS_TEST_FIXTURES) + "/svg";

void ExpectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected,
                  double tolerance = 1e-3) {
    // The size is asserted first because the loop indexes both lists. An ASSERT returns only from
    // this helper, so the calling test carries on afterwards.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "point " << i;
    }
}

// One path string with the points expected from it, as one inner list per subpath.
struct PathCase {
    const char* d;
    std::vector<std::vector<Point>> subpaths;
};

TEST(SvgPathData, CommandsBecomeCubicSegments) {
    // Controls of a straight segment lie at one and two thirds of its length. Raising a quadratic
    // puts each control two thirds of the way from an end point to the quadratic control: for Q1 1
    // 2 0 from the origin that gives (u, u) and (2 - u, u). T then mirrors (1, 1) through (2, 0)
    // to (3, -1), hence (2 + u, -u) and (4 - u, -u).
    const double t = 1.0 / 3, u = 2.0 / 3;
    const PathCase cases[] = {
        // Lines become cubics with their controls at thirds.
        {"M0 0 L3 0", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}},
        // Coordinates after a moveto are lines; H and V keep the other coordinate.
        {"M0 0 3 0 V3 H0",
         {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {0, 3}}}},
        // Relative forms, with Z closing back to the start.
        {"m1 1 l3 0 v3 z",
         {{{1, 1},
           {2, 1},
           {3, 1},
           {4, 1},
           {4, 2},
           {4, 3},
           {4, 4},
           {4 - t * 3, 4 - t * 3},
           {4 - u * 3, 4 - u * 3},
           {1, 1}}}},
        // S reflects the last control through the current point.
        {"M0 0 C0 1 1 1 1 0 S2 -1 2 0",
         {{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {2, -1}, {2, 0}}}},
        // Quadratics are raised to cubics; T reflects the quadratic control.
        {"M0 0 Q1 1 2 0 T4 0",
         {{{0, 0}, {u, u}, {2 - u, u}, {2, 0}, {2 + u, -u}, {4 - u, -u}, {4, 0}}}},
        // Numbers packed without separators, and two subpaths.
        {"M0,0l.5.5-.5.5M5 5h1",
         {{{0, 0},
           {t / 2, t / 2},
           {u / 2, u / 2},
           {0.5, 0.5},
           {0.5 - t / 2, 0.5 + t / 2},
           {0.5 - u / 2, 0.5 + u / 2},
           {0, 1}},
          {{5, 5}, {5 + t, 5}, {5 + u, 5}, {6, 5}}}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.d);
        const std::vector<SubPath> subs = Svg::ParsePathData(c.d);
        ASSERT_EQ(subs.size(), c.subpaths.size());
        for (size_t i = 0; i < subs.size(); ++i) ExpectPoints(subs[i].points, c.subpaths[i]);
    }
    // Only Z closes a subpath; without it the path stays open.
    EXPECT_TRUE(Svg::ParsePathData("m1 1 l3 0 v3 z")[0].closed);
    EXPECT_FALSE(Svg::ParsePathData("M0 0 L3 0")[0].closed);
}

TEST(SvgPathData, BadTextNamesThePlace) {
    // In order: a missing y, a command without numbers, an unknown command, an arc flag that is
    // neither 0 nor 1, and a number after Z, which takes none.
    for (const char* d : {"M0 0 L3", "L", "M0 0 X3 3", "M0 0 A1 1 0 2 0 3 3", "M0 0 Z 4"}) {
        SCOPED_TRACE(d);
        EXPECT_THROW(Svg::ParsePathData(d), Svg::GeometryError);
    }
    try {
        Svg::ParsePathData("M0 0 L3");
        FAIL();
    } catch (const Svg::GeometryError& e) {
        // Positions count from 1. The text has 7 characters, so 8 means the number was missing at
        // the very end.
        EXPECT_EQ(e.what, "expected a number at character 8");
    }
}

TEST(SvgDocument, ArcsBecomeQuarterTurnCubics) {
    const Svg::Document doc = Svg::ReadDocument(kFixtures + "/arc.svg");
    ASSERT_EQ(doc.shapes.size(), 2u);
    // This control distance makes a cubic approximate a quarter circle of radius 10. The ellipse
    // below is half as high, so its vertical offsets are k / 2.
    const double k = 5.5228;  // 10 * 4/3 * tan(pi/8)
    ExpectPoints(doc.shapes[0].subpaths[0].points, {{10, 0}, {10, k}, {k, 10}, {0, 10}});
    // A half ellipse swept against the angle: two pieces through its top.
    ExpectPoints(doc.shapes[1].subpaths[0].points,
                 {{10, 0}, {10, -k / 2}, {k, -5}, {0, -5}, {-k, -5}, {-10, -k / 2}, {-10, 0}});
    EXPECT_EQ(doc.shapes[0].role, Svg::Role::Line);
    ASSERT_TRUE(doc.shapes[0].stroke.has_value());
    EXPECT_TRUE(doc.shapes[0].stroke->IsBlack());
    EXPECT_FALSE(doc.shapes[0].fill.has_value());
}

TEST(SvgDocument, GroupAndElementTransformsCompose) {
    const Svg::Document doc = Svg::ReadDocument(kFixtures + "/transformed.svg");
    ASSERT_EQ(doc.shapes.size(), 2u);
    // translate(10 5) scale(2) then rotate(90): the unit line points down from (10, 5).
    ExpectPoints(doc.shapes[0].subpaths[0].points, {{10, 5}, {10, 5.667}, {10, 6.333}, {10, 7}});
    // The pen width has to grow with the geometry, or a scaled drawing would get lines of the
    // wrong thickness.
    EXPECT_NEAR(doc.shapes[0].strokeWidth, 2.0, 1e-9);  // widths scale with the transform
    EXPECT_FALSE(doc.shapes[0].fill.has_value());       // fill="none" inherited
    const std::vector<Point>& poly = doc.shapes[1].subpaths[0].points;
    ASSERT_EQ(poly.size(), 7u);
    // Two segments give seven points; indices 0, 3 and 6 are the corners and the rest are
    // controls.
    ExpectPoints({poly[0], poly[3], poly[6]}, {{16, 13}, {18, 13}, {18, 15}});
}

TEST(SvgDocument, RoundedRectHasArcCorners) {
    const Svg::Document doc = Svg::ReadDocument(kFixtures + "/rounded-rect.svg");
    ASSERT_EQ(doc.shapes.size(), 1u);
    const SubPath& rect = doc.shapes[0].subpaths[0];
    EXPECT_TRUE(rect.closed);
    EXPECT_EQ(rect.NumSegments(), 8);  // four sides, four corners
    const double k = 1.1046;           // 2 * 0.5523
    // The first seven points are two segments sharing the point (8, 0): the top side and the
    // corner that turns down to (10, 2).
    const std::vector<Point> firstSideAndCorner(rect.points.begin(), rect.points.begin() + 7);
    ExpectPoints(firstSideAndCorner,
                 {{2, 0}, {4, 0}, {6, 0}, {8, 0}, {8 + k, 0}, {10, 2 - k}, {10, 2}});
    // The closing point is stored explicitly here, so the outline ends exactly where it began.
    EXPECT_EQ(rect.points.back(), rect.points.front());
    ASSERT_TRUE(doc.shapes[0].fill.has_value());
    EXPECT_EQ(doc.shapes[0].fill->Hex(), "EA5A47");
    EXPECT_EQ(doc.shapes[0].role, Svg::Role::Color);
}

TEST(SvgCoverage, FillRulesDecideTheHole) {
    const Svg::Document doc = Svg::ReadDocument(kFixtures + "/evenodd-hole.svg");
    ASSERT_EQ(doc.shapes.size(), 2u);
    EXPECT_EQ(doc.shapes[0].fillRule, Svg::FillRule::EvenOdd);
    EXPECT_EQ(doc.shapes[1].fillRule, Svg::FillRule::NonZero);
    // Document units straight onto the grid: the square spans 0..10.
    Svg::Mask evenOdd(11.0, 0.1), nonZero(11.0, 0.1);
    // The two shapes are filled into separate masks so that each result shows one rule alone. At
    // (5, 5) a point lies inside two outlines: even-odd counts two and leaves it empty, while
    // non-zero sees a winding of 2 and fills it.
    evenOdd.Fill(doc.shapes[0].subpaths, doc.shapes[0].fillRule);
    nonZero.Fill(doc.shapes[1].subpaths, doc.shapes[1].fillRule);
    EXPECT_TRUE(evenOdd.Covers({1.5, 1.5}));
    EXPECT_FALSE(evenOdd.Covers({5, 5}));  // the hole
    EXPECT_TRUE(nonZero.Covers({5, 5}));   // same winding twice fills it
    EXPECT_FALSE(evenOdd.Covers({-0.5, 5}));
    // The hole is 4 by 4, so 16 is taken from the full 100. The tolerance allows for the grid's
    // approximation of the edges.
    EXPECT_NEAR(evenOdd.Area(), 100 - 16, 0.5);
    EXPECT_NEAR(nonZero.Area(), 100, 0.5);
}

TEST(SvgDocument, UnhandledInputNamesFileAndElement) {
    // Messages give the file, the element with its number and, where the group has an id, the
    // group. The whole text is compared, so a change of wording has to be made here as well.
    const struct {
        const char* svg;
        const char* message;
    } cases[] = {
        {R"x(<svg viewBox="0 0 9 9"><g id="line"><text x="1">a</text></g></svg>)x",
         "t.svg: <text> #1 in group \"line\": element <text> is not handled"},
        {R"x(<svg viewBox="0 0 9 9"><path d="M0 0h1" fill="url(#g)"/></svg>)x",
         "t.svg: <path> #1: paint \"url(#g)\" is not handled (only flat colours)"},
        {R"x(<svg viewBox="0 0 9 9"><circle r="1" style="fill:red"/></svg>)x",
         "t.svg: <circle> #1: attribute style=\"fill:red\" is not handled"},
        {R"x(<svg viewBox="0 0 9 9"><path d="M0 0 Q"/></svg>)x",
         "t.svg: <path> #1: path data: expected a number at character 7"},
        {R"x(<svg viewBox="0 0 9 9"><g transform="shear(2)"><path d="M0 0h1"/></g></svg>)x",
         "t.svg: <g> #1: unknown transform \"shear\""},
        {R"x(<svg viewBox="0 0 9 9"><path d="M0 0h1")x",
         "t.svg: bad XML at byte 38: Error parsing start element tag"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        try {
            Svg::ParseDocument(c.svg, "t.svg");
            // ADD_FAILURE records the problem without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const Svg::GeometryError& e) {
            EXPECT_EQ(e.what, c.message);
        }
    }
}

}  // namespace
