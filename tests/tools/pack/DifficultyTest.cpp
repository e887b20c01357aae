#include <gtest/gtest.h>

#include <utility>

#include "tools/pack/Difficulty.h"

namespace {

using PathCreator::PathBase;

// A straight open path from `a` to `b` (controls on the line).
PathBase Line(Engine::Vec2 a, Engine::Vec2 b, bool fill = false, bool autoDraw = false) {
    const Engine::Vec2 d = b - a;
    PathBase p(PathBase::Points{a, a + d * (1.0f / 3.0f), a + d * (2.0f / 3.0f), b});
    p.fillColor = fill;
    p.autoDraw = autoDraw;
    return p;
}

Data::DataInfo Layer(PathBase a) {
    Data::DataInfo layer;
    layer.paths.push_back(std::move(a));
    return layer;
}

Data::DataInfo Layer(PathBase a, PathBase b) {
    Data::DataInfo layer = Layer(std::move(a));
    layer.paths.push_back(std::move(b));
    return layer;
}

// Three outline paths, the second starting where the first ended and the third far away;
// two fill layers of different sizes; an auto-drawn layer that the player does not work on.
TEST(Difficulty, MeasuresWhatThePlayerDoes) {
    Data::LevelDataInfo level;
    level.dataInfos.push_back(Layer(Line({0, 0}, {2, 0}), Line({2, 0}, {2, 1})));
    level.dataInfos.push_back(Layer(Line({-3, -3}, {-3, -1})));
    level.dataInfos.push_back(Layer(Line({0, 0}, {5, 0}, true)));
    level.dataInfos.push_back(Layer(Line({0, 1}, {1, 1}, true)));
    level.dataInfos.push_back(Layer(Line({0, 2}, {9, 2}, true, true)));
    const Pack::LevelMeasure m = Pack::MeasureLevel(level);
    size_t outlineDots = 0;
    for (size_t i = 0; i < 2; ++i)
        for (const PathBase& p : level.dataInfos[i].paths)
            outlineDots += p.CalculateEvenlySpacedPoints(0.1f, 1.0f).size();
    EXPECT_EQ(m.outlineDots, static_cast<int>(outlineDots));
    EXPECT_GT(m.outlineDots, 45);
    EXPECT_EQ(m.fillRegions, 2);
    EXPECT_EQ(m.smallestRegionDots, 5);  // 1 unit at 0.25 apart
    EXPECT_EQ(m.pathJumps, 1);
}

TEST(Difficulty, ScoreWeighsLineRegionsJumpsAndTinyRegions) {
    struct Case {
        Pack::LevelMeasure m;
        float score;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 0.0f},          {{250, 1, 40, 0}, 3.5f},  // a line and one roomy region
        {{250, 1, 20, 5}, 4.5f},                                 // five jumps cost one
        {{250, 1, 10, 0}, 4.25f},  // a region of 10 dots: half the tiny-region cost
        {{250, 3, 1, 0}, 6.93f},   // one dot: almost all of it
        {{333, 0, 0, 0}, 3.33f},   // no region: no tiny-region cost
        {{1234, 12, 200, 28}, 29.94f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Pack::DifficultyScore(c.m), c.score)
            << c.m.outlineDots << " dots, " << c.m.fillRegions << " regions";
}

}  // namespace
