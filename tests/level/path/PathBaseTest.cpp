/*
 * Exercises cubic paths stored as one flat list of anchors and control points: indexing, copying,
 * even spacing of dots, and opening or closing. Open paths hold 3n+1 points and closed ones 3n,
 * where the last segment ends at point 0. StraightPath builds paths whose dots can be worked out
 * by hand, and ReferenceWalk is a slow, plain version of the spacing walk that the real one must
 * match exactly. Because isClosed is a bare flag, a test may set it directly when its list already
 * has the closed shape; SetIsClosed also changes the list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "level/path/Bezier.h"
#include "level/path/PathBase.h"

namespace {

using Engine::Vec2;
using PathCreator::Bezier;
using PathCreator::PathBase;

// A straight open path through `anchors`, control points at thirds.
PathBase StraightPath(const std::vector<Vec2>& anchors, bool closed = false) {
    PathBase::Points points;
    const size_t n = anchors.size();
    // A closed path has one segment more, from the last anchor back to the first: 4 anchors give
    // 12 points closed, but 3 * 3 + 1 = 10 open.
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        // The modulo matters only for the closing segment, where i + 1 equals n and wraps to
        // anchor 0.
        const Vec2 a = anchors[i], b = anchors[(i + 1) % n];
        points.push_back(a);
        points.push_back(a + (b - a) * (1.0f / 3.0f));
        points.push_back(a + (b - a) * (2.0f / 3.0f));
    }
    if (!closed) points.push_back(anchors.back());
    PathBase path(std::move(points));
    // The flag is set directly because the closing segment's controls are already in the list;
    // SetIsClosed(true) would append two more.
    path.isClosed = closed;
    return path;
}

void ExpectPoints(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
    // A fatal check, so the loop below never reads past a shorter result. It leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-5f) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-5f) << "point " << i;
    }
}

// The walk written step by step from its definition, with the plain curve evaluation.
std::vector<Vec2> ReferenceWalk(const PathBase& path, float spacing, float resolution) {
    const auto length = [](Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); };
    std::vector<Vec2> out{path[0]};
    Vec2 previous = path[0];
    // Distance since the last dot. It is declared outside the segment loop so that what is left of
    // one segment counts towards the first dot of the next.
    float walked = 0.0f;
    for (int s = 0; s < path.NumSegments(); ++s) {
        const std::vector<Vec2> p = path.GetPointsInSegment(s);
        const float net = length(p[1] - p[0]) + length(p[2] - p[1]) + length(p[3] - p[2]);
        // The curve's length is estimated as the chord plus half the length of the control
        // polygon. A straight unit segment gives 1 + 0.5 = 1.5, so about 15 steps at resolution 1.
        const float estimated = length(p[3] - p[0]) + net * 0.5f;
        const int divisions = static_cast<int>(std::ceil(estimated * resolution * 10.0f));
        float t = 0.0f;
        // t is tested before it is advanced, so the last pass can go beyond 1. EvaluateCubic
        // clamps t, which makes that pass end on the segment's last anchor.
        while (t <= 1.0f) {
            t += 1.0f / static_cast<float>(divisions);
            const Vec2 point = Bezier::EvaluateCubic(p[0], p[1], p[2], p[3], t);
            walked += length(previous - point);
            // A loop and not an if, because one step may be longer than the spacing and hold
            // several dots.
            while (walked >= spacing) {
                const float overshoot = walked - spacing;
                // The dot lies behind `point` by the distance walked too far. With spacing 0.5 and
                // 0.6 walked, it is put 0.1 back towards `previous`.
                const Vec2 dot =
                    point + PathCreator::Geometry::Normalize(previous - point) * overshoot;
                out.push_back(dot);
                // The stretch from the new dot to `point` has been walked already, so it stays in
                // the count. Moving `previous` to the dot keeps the direction right for a further
                // dot in the same step.
                walked = overshoot;
                previous = dot;
            }
            previous = point;
        }
    }
    return out;
}

TEST(LevelBezier, CubicClampsAndEvaluates) {
    const Vec2 a{0, 0}, b{0, 1}, c{1, 1}, d{1, 0};
    EXPECT_EQ(Bezier::EvaluateCubic(a, b, c, d, 1.25f), d);
    EXPECT_EQ(Bezier::EvaluateCubic(a, b, c, d, -0.5f), a);
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so y is 3/8 + 3/8 = 0.75.
    const Vec2 mid = Bezier::EvaluateCubic(a, b, c, d, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 0.5f);
    EXPECT_FLOAT_EQ(mid.y, 0.75f);
    EXPECT_EQ(Bezier::EvaluateQuadratic(a, b, c, 0.5f), (Vec2{0.25f, 0.75f}));
}

TEST(LevelPathBase, CentreConstructorLoopIndexAndSegments) {
    // The path is built around the given centre: anchors one unit to the left and right, and
    // controls half a unit off, one above and one below.
    const PathBase path(Vec2{0, 0});
    ExpectPoints(path.PointList(), {{-1, 0}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {1, 0}});
    EXPECT_EQ(path.NumSegments(), 1);
    EXPECT_FALSE(path.isClosed || path.autoSetControlPoints || path.fillColor || path.autoDraw);
    // A plain % would give -1 here; LoopIndex must return a valid index for negative input too.
    EXPECT_EQ(path.LoopIndex(-1), 3);
    EXPECT_EQ(path.LoopIndex(4), 0);
    EXPECT_EQ(path.LoopIndex(-4), 0);
    const PathBase moved(Vec2{2, 3});
    EXPECT_EQ(moved[0], (Vec2{1, 3}));
    // 3n+1 open and 3n closed both give n segments.
    EXPECT_EQ(StraightPath({{0, 0}, {1, 0}, {2, 0}}).NumSegments(), 2);
    EXPECT_EQ(StraightPath({{0, 0}, {1, 0}, {1, 1}}, true).NumSegments(), 3);
}

TEST(LevelPathBase, SegmentPointsWrapOnClosedPath) {
    const PathBase square = StraightPath({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
    // Segment 3 starts at index 9, so its end would be index 12. With 12 points that wraps to
    // index 0.
    const std::vector<Vec2> last = square.GetPointsInSegment(3);
    ASSERT_EQ(last.size(), 4u);
    EXPECT_EQ(last[0], (Vec2{0, 1}));
    EXPECT_EQ(last[3], (Vec2{0, 0}));
}

TEST(LevelPathBase, CopySharesPointListButNotFlags) {
    PathBase source(Vec2{0, 0});
    source.isClosed = source.fillColor = source.autoDraw = source.autoSetControlPoints = true;
    // Taken before the changes below, so that the checks at the end can tell a separate list from
    // a shared one.
    const PathBase clone = source.Clone();
    PathBase copy(source, PathBase::SharePoints{});
    EXPECT_FALSE(copy.isClosed || copy.fillColor || copy.autoDraw || copy.autoSetControlPoints);
    copy.PointList().push_back({5, 5});
    // The point added through `copy` shows up in `source`, since both hold the same list.
    EXPECT_EQ(source.NumPoints(), 5);
    copy[0] = {9, 9};
    EXPECT_EQ(source[0], (Vec2{9, 9}));
    // A clone keeps the flags and a list of its own.
    EXPECT_TRUE(clone.isClosed && clone.fillColor && clone.autoDraw && clone.autoSetControlPoints);
    EXPECT_EQ(clone.NumPoints(), 4);
    EXPECT_EQ(clone[0], (Vec2{-1, 0}));
}

// ---- even spacing: the worked examples ----

TEST(LevelEvenSpacing, StraightSegmentOfThreePointTwo) {
    // The last 0.2 is shorter than the spacing and gets no dot: the end anchor is not added for
    // its own sake.
    const PathBase path = StraightPath({{0, 0}, {3.2f, 0}});
    ExpectPoints(path.CalculateEvenlySpacedPoints(0.5f, 1.0f),
                 {{0, 0}, {0.5f, 0}, {1, 0}, {1.5f, 0}, {2, 0}, {2.5f, 0}, {3, 0}});
}

TEST(LevelEvenSpacing, DistanceCarriesOverIntoTheNextSegment) {
    // The dot at 0.4 leaves 0.35 of the first segment, so the next one comes 0.05 into the second,
    // at 0.8. Starting afresh at the anchor would put it at 1.15.
    const PathBase path = StraightPath({{0, 0}, {0.75f, 0}, {1.5f, 0}});
    ExpectPoints(path.CalculateEvenlySpacedPoints(0.4f, 1.0f),
                 {{0, 0}, {0.4f, 0}, {0.8f, 0}, {1.2f, 0}});
}

TEST(LevelEvenSpacing, ClosedUnitSquare) {
    // Spacing is measured along the outline, so corners get no dot of their own: after 0.9 on the
    // first side, 0.1 carries over and the next dot is 0.2 up the second. The last dot is at 3.9
    // of 4, and the start is not repeated.
    const PathBase square = StraightPath({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
    ExpectPoints(square.CalculateEvenlySpacedPoints(0.3f, 1.0f), {{0, 0},
                                                                  {0.3f, 0},
                                                                  {0.6f, 0},
                                                                  {0.9f, 0},
                                                                  {1, 0.2f},
                                                                  {1, 0.5f},
                                                                  {1, 0.8f},
                                                                  {0.9f, 1},
                                                                  {0.6f, 1},
                                                                  {0.3f, 1},
                                                                  {0, 1},
                                                                  {0, 0.7f},
                                                                  {0, 0.4f},
                                                                  {0, 0.1f}});
}

TEST(LevelEvenSpacing, PathWithoutSegmentGivesItsFirstPoint) {
    // One or two points are too few for a segment, yet the first point still gives a dot, as a
    // level of a single dot needs.
    for (const PathBase::Points& points :
         std::vector<PathBase::Points>{{{2, 3}}, {{2, 3}, {4, 5}}}) {
        const PathBase path(points);
        ExpectPoints(path.CalculateEvenlySpacedPoints(0.1f, 1.0f), {{2, 3}});
    }
}

TEST(LevelEvenSpacing, SegmentOfCoincidentPointsAddsNothing) {
    // Segment 0 has length zero and must neither repeat the first dot nor upset the walk. Segment
    // 1 has controls that are not at thirds, so its steps are uneven in length while its dots must
    // still be 0.5 apart.
    PathBase path(PathBase::Points{{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1.5f, 1}, {2, 1}, {3, 1}});
    ExpectPoints(path.CalculateEvenlySpacedPoints(0.5f, 1.0f),
                 {{1, 1}, {1.5f, 1}, {2, 1}, {2.5f, 1}, {3, 1}});
}

TEST(LevelEvenSpacing, MatchesTheStepByStepWalkBitForBit) {
    // A fixed seed gives the same paths on each run with the same standard library, so a failing
    // trial can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-3.0f, 3.0f);
    // Pairs of spacing and resolution. The last one, 0.7 with 0.2, takes coarse steps, and the
    // third takes fine ones.
    const float settings[][2] = {{0.1f, 1.0f}, {0.25f, 1.0f}, {0.05f, 3.0f}, {0.7f, 0.2f}};
    for (int trial = 0; trial < 40; ++trial) {
        PathBase::Points points;
        for (int i = 0; i < 10; ++i) points.push_back({coordinate(random), coordinate(random)});
        const PathBase path(points);
        for (const auto& s : settings) {
            const std::vector<Vec2> want = ReferenceWalk(path, s[0], s[1]);
            const std::vector<Vec2> got = path.CalculateEvenlySpacedPoints(s[0], s[1]);
            ASSERT_EQ(got.size(), want.size()) << "trial " << trial;
            // Exact equality is intended: a faster walk that adds or rounds in another order would
            // shift dots by a last bit and fail here.
            for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "point " << i;
        }
    }
}

TEST(LevelEvenSpacing, AppendsAfterWhatTheBufferHolds) {
    const PathBase path = StraightPath({{0, 0}, {1, 0}});
    // The point already in the buffer must neither be cleared nor count as the start of the walk.
    std::vector<Vec2> buffer{{7, 7}};
    std::string error;
    ASSERT_TRUE(path.CalculateEvenlySpacedPoints(0.5f, 1.0f, buffer, &error));
    ExpectPoints(buffer, {{7, 7}, {0, 0}, {0.5f, 0}, {1, 0}});
}

struct RejectCase {
    const char* name;
    PathBase::Points points;
    float spacing;
    float resolution;
    // Part of the error text; the cases that matter less for wording give only its end or its
    // beginning.
    const char* message;
};

TEST(LevelEvenSpacing, RejectsWalksThatCannotEnd) {
    const PathBase::Points line{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    // NaN fails any comparison, so it is caught only by a test that demands spacing > 0, not by
    // one that looks for spacing <= 0. The 45000000 steps come from a chord of 3e6 plus half a
    // polygon of 3e6, times 10. The limit of 16777215 is 2^24 - 1: from 2^24 steps on, one step is
    // too small for t to get past 1 in float arithmetic.
    const RejectCase cases[] = {
        {"zero spacing", line, 0.0f, 1.0f,
         "cannot sample path (spacing 0, resolution 1): spacing must be greater than 0"},
        {"negative spacing", line, -0.5f, 1.0f,
         "cannot sample path (spacing -0.5, resolution 1): spacing must be greater than 0"},
        {"NaN spacing", line, std::nanf(""), 1.0f, "spacing must be greater than 0"},
        {"zero resolution", line, 0.1f, 0.0f,
         "cannot sample path (spacing 0.1, resolution 0): resolution must be greater than 0"},
        {"negative resolution", line, 0.1f, -2.0f, "resolution must be greater than 0"},
        {"large and tiny values in plain decimal", line, 5e5f, -1e-7f,
         "cannot sample path (spacing 500000, resolution -0.0000001)"},
        {"too many steps",
         {{0, 0}, {1e6f, 0}, {2e6f, 0}, {3e6f, 0}},
         0.1f,
         1.0f,
         "segment 0 needs 45000000 steps, more than 16777215"},
        // 2^24 steps of 2^-24: t rounds back to 1 at the end and would never pass it.
        {"exactly 2^24 steps",
         {{0, 0}, {1677721.625f, 0}, {0, 0}, {0, 0}},
         0.1f,
         1.0f,
         "segment 0 needs 16777216 steps, more than 16777215"},
        {"infinite resolution", line, 0.1f, INFINITY, "more than 16777215"},
        {"no points", {}, 0.1f, 1.0f, "the path has no points"},
        {"spacing below the float step", line, 1e-9f, 1.0f, "too small for the walk"},
    };
    for (const RejectCase& c : cases) {
        const PathBase path(c.points);
        // One point is put in first, so that a refused walk which had already written or cleared
        // something would be noticed.
        std::vector<Vec2> out{{5, 5}};
        std::string error;
        EXPECT_FALSE(path.CalculateEvenlySpacedPoints(c.spacing, c.resolution, out, &error))
            << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(out.size(), 1u) << c.name << ": the buffer must be left as it was";
        // The overload that returns a vector has no way to pass on the error, so a refusal shows
        // only as an empty result. An accepted path has at least its first point.
        EXPECT_TRUE(path.CalculateEvenlySpacedPoints(c.spacing, c.resolution).empty()) << c.name;
    }
}

TEST(LevelEvenSpacing, OneStepFewerThan2To24Ends) {
    // Out to x = 1677721.5 * 4 / 9 and back: an estimated length of 1677721.5, 2^24 - 1 steps.
    const PathBase path(PathBase::Points{{0, 0}, {1677721.5f, 0}, {0, 0}, {0, 0}});
    std::vector<Vec2> out;
    std::string error;
    ASSERT_TRUE(path.CalculateEvenlySpacedPoints(1e5f, 1.0f, out, &error)) << error;
    // The reference ends as well, because with 2^24 - 1 steps t still gets past 1. It runs close
    // to 17 million passes, which makes this a slow test.
    const std::vector<Vec2> want = ReferenceWalk(path, 1e5f, 1.0f);
    ASSERT_EQ(out.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(out[i], want[i]) << "point " << i;
    // Out and back is about 1.49 million units, so spacing 1e5 gives roughly 15 dots; the bound
    // leaves room for rounding over so many small additions.
    EXPECT_GT(out.size(), 10u);
}

// ---- opening, closing and automatic control points ----

TEST(LevelPathBase, CloseAndOpenWithoutAutomaticControls) {
    PathBase path(PathBase::Points{{0, 0}, {1, 1}, {2, 1}, {3, 0}});
    const PathBase::Points before = path.PointList();
    path.SetIsClosed(true);
    EXPECT_TRUE(path.IsClosed());
    // Each new control mirrors its neighbour through the end anchor: (2, 1) through (3, 0) gives
    // (4, -1), and (1, 1) through (0, 0) gives (-1, -1).
    ExpectPoints(path.PointList(), {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, -1}, {-1, -1}});
    path.SetIsClosed(true);  // same value: nothing happens
    EXPECT_EQ(path.NumPoints(), 6);
    path.SetIsClosed(false);
    // Opening drops the two points that closing added, so the round trip restores the list
    // exactly.
    EXPECT_EQ(path.PointList(), before);
}

TEST(LevelPathBase, AnchorControlsFollowTheNeighbours) {
    // Straight through: controls on the line, at half the distance to each neighbour.
    PathBase straight(PathBase::Points{{-2, 0}, {9, 9}, {9, 9}, {0, 0}, {9, 9}, {9, 9}, {2, 0}});
    straight.AutoSetAnchorControlPoints(3);
    ExpectPoints({straight[2], straight[4]}, {{-1, 0}, {1, 0}});
    // A right angle: controls across the bisector.
    PathBase corner(PathBase::Points{{0, 2}, {9, 9}, {9, 9}, {0, 0}, {9, 9}, {9, 9}, {2, 0}});
    corner.AutoSetAnchorControlPoints(3);
    const float h = std::sqrt(0.5f);
    // The unit vectors to the neighbours are (0, 1) and (1, 0). Their difference, normalised, is
    // (-h, h), and half of each distance of 2 is 1, so the controls lie at plus and minus that
    // direction.
    ExpectPoints({corner[2], corner[4]}, {{-h, h}, {h, -h}});
    // First anchor of an open path: only the control after it moves.
    PathBase start(PathBase::Points{{0, 0}, {9, 9}, {9, 9}, {2, 0}});
    start.AutoSetAnchorControlPoints(0);
    ExpectPoints({start[1], start[3]}, {{1, 0}, {2, 0}});
}

TEST(LevelPathBase, ClosingWithAutomaticControlsPlacesBothEnds) {
    PathBase path(PathBase::Points{{0, 2}, {9, 9}, {9, 9}, {0, 0}, {9, 9}, {9, 9}, {2, 0}});
    path.autoSetControlPoints = true;
    path.SetIsClosed(true);
    ASSERT_EQ(path.NumPoints(), 9);
    // Anchor 0 at (0, 2): neighbours (2, 0) before (wrapped) and (0, 0) after.
    const Vec2 dir = PathCreator::Geometry::Normalize(
        PathCreator::Geometry::Normalize(Vec2{2, -2}) - Vec2{0, -1});
    // Anchors 0 and 6 are neighbours across the closing segment, so this one distance serves for
    // the control before anchor 0 and the one after anchor 6.
    const float toPrevious = std::sqrt(8.0f);
    ExpectPoints({path[8], path[1]},
                 {Vec2{0, 2} + dir * toPrevious * 0.5f, Vec2{0, 2} + dir * -2.0f * 0.5f});
    // Anchor 6 at (2, 0): neighbours (0, 0) and (0, 2).
    const Vec2 dir6 = PathCreator::Geometry::Normalize(
        Vec2{-1, 0} - PathCreator::Geometry::Normalize(Vec2{-2, 2}));
    ExpectPoints({path[5], path[7]},
                 {Vec2{2, 0} + dir6 * 2.0f * 0.5f, Vec2{2, 0} + dir6 * -toPrevious * 0.5f});
    // The middle anchor keeps its controls.
    EXPECT_EQ(path[2], (Vec2{9, 9}));
    EXPECT_EQ(path[4], (Vec2{9, 9}));
}

TEST(LevelPathBase, OpeningWithAutomaticControlsRePlacesTheEnds) {
    PathBase path(
        PathBase::Points{{0, 0}, {5, 5}, {2, 2}, {4, 0}, {6, 2}, {5, 5}, {8, 0}, {1, 1}, {1, 1}});
    // Set directly since the nine points already have the closed shape, the last two being the
    // closing controls that opening removes.
    path.isClosed = true;
    path.autoSetControlPoints = true;
    path.SetIsClosed(false);
    ASSERT_EQ(path.NumPoints(), 7);
    // On an open path each end control is the midpoint between its anchor and the segment's other
    // control: (0, 0) and (2, 2) give (1, 1), and (8, 0) and (6, 2) give (7, 1).
    ExpectPoints({path[1], path[5]}, {{1, 1}, {7, 1}});
    // Repeating the call changes nothing, because the four points it reads from are not among
    // those it writes.
    path.AutoSetStartAndEndControls();  // open: same result again
    ExpectPoints({path[1], path[5]}, {{1, 1}, {7, 1}});
}

TEST(LevelPathBase, TooShortToCloseStaysAsItIs) {
    // With a single point there is no control to mirror, so the request is dropped and both flag
    // and list stay as they were.
    PathBase path(PathBase::Points{{1, 1}});
    path.SetIsClosed(true);
    EXPECT_FALSE(path.IsClosed());
    EXPECT_EQ(path.NumPoints(), 1);
}

}  // namespace
