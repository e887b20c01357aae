#pragma once

// How far a finished level strays from its original: the share of the dots' painted area
// that lies outside everything the original picture paints.
#include "level/data/LevelData.h"
#include "platform/render/RegionMask.h"

namespace Svg {

struct SpillLooks {
    float outlineSpacing = 0.1f;
    float fillSpacing = 0.25f;
    float outlineSize = 0.2f;  // dot diameters as the game scales them
    float fillSize = 0.5f;
    bool masks = true;  // clip layers to their regions, as the game does
    float cell = 0.0125f;
};

// Percent of the finished picture's area outside `painted`; 0 for a level that draws
// nothing.
double SpillPercent(const Data::LevelDataInfo& level, const Engine::RegionMask& painted,
                    const SpillLooks& looks = {});

}  // namespace Svg
