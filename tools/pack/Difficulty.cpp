/*
 * Reduces a level to a few counts and turns those counts into one difficulty number. MeasureLevel
 * samples the paths of each layer that is not auto-drawn and sorts the dots into outline length,
 * pen jumps and fill regions. DifficultyScore then works on the finished LevelMeasure alone, so it
 * can be run again without the level.
 */
#include "tools/pack/Difficulty.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "level/builder/PathPlacer.h"

namespace Pack {

namespace {

// The builder's defaults.
constexpr float kSpacing = 0.1f;
constexpr float kResolution = 1.0f;
// Farther than this from the last dot, the pen visibly jumps to the next path.
constexpr float kJumpGap = 3 * kSpacing;

enum class Kind { Outline, Fill, AutoDraw };

// The last path decides for the whole layer, and autoDraw wins over a fill colour. The layer must
// have at least one path; MeasureLevel skips empty layers before calling this.
Kind KindOf(const Data::DataInfo& layer) {
    const auto& last = layer.paths.back();
    if (last.autoDraw) return Kind::AutoDraw;
    return last.fillColor ? Kind::Fill : Kind::Outline;
}

}  // namespace

LevelMeasure MeasureLevel(const Data::LevelDataInfo& level) {
    LevelMeasure m;
    std::vector<Engine::Vec2> dots;
    std::string error;
    bool haveEnd = false;
    Engine::Vec2 end{};
    for (const Data::DataInfo& layer : level.dataInfos) {
        if (layer.paths.empty()) continue;
        const Kind kind = KindOf(layer);
        if (kind == Kind::AutoDraw) continue;
        const float spacing =
            kind == Kind::Fill ? kSpacing * PathCreator::PathPlacer::kFillSpacingFactor : kSpacing;
        int layerDots = 0;
        for (const auto& path : layer.paths) {
            dots.clear();
            if (!path.CalculateEvenlySpacedPoints(spacing, kResolution, dots, &error))
                throw std::invalid_argument(error);
            layerDots += static_cast<int>(dots.size());
            if (kind != Kind::Outline || dots.empty()) continue;
            // `end` outlives the layer loop, so a gap between two outline layers counts too, while
            // fill layers in between leave it untouched. The first outline path has nothing before
            // it and is no jump.
            if (haveEnd && std::hypot(dots.front().x - end.x, dots.front().y - end.y) > kJumpGap)
                ++m.pathJumps;
            end = dots.back();
            haveEnd = true;
        }
        if (kind == Kind::Outline) {
            m.outlineDots += layerDots;
        } else {
            // The first fill layer sets the minimum outright; compared with the initial 0 it could
            // never win. The test therefore has to run before fillRegions is raised.
            m.smallestRegionDots =
                m.fillRegions == 0 ? layerDots : std::min(m.smallestRegionDots, layerDots);
            ++m.fillRegions;
        }
    }
    return m;
}

float DifficultyScore(const LevelMeasure& m) {
    // With 250 outline dots, 3 regions, 5 jumps and a smallest region of 10 dots, this term is 1.5
    // * (1 - 0.5) = 0.75 and the score is 2.5 + 3 + 1 + 0.75 = 7.25.
    const double small =
        m.fillRegions == 0 ? 0.0 : 1.5 * std::max(0.0, 1.0 - m.smallestRegionDots / 20.0);
    const double d = m.outlineDots / 100.0 + m.fillRegions + m.pathJumps / 5.0 + small;
    return static_cast<float>(std::round(d * 100.0) / 100.0);
}

}  // namespace Pack
