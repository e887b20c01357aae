#pragma once

// How hard a level plays, from the level itself: the length of line the player traces, how
// many regions they colour, how small the smallest one is, and how often the pen leaves one
// line to start another somewhere else.
#include "level/data/LevelData.h"

namespace Pack {

struct LevelMeasure {
    int outlineDots = 0;         // dots of the outline layers at the builder's spacing
    int fillRegions = 0;         // fill layers, each coloured on its own
    int smallestRegionDots = 0;  // fill dots of the smallest fill layer (0 without one)
    int pathJumps = 0;           // outline paths that start away from where the last one ended
};

// Throws std::invalid_argument when a path cannot be sampled (see LevelFile::Check).
LevelMeasure MeasureLevel(const Data::LevelDataInfo& level);

// D = L / 100 + R + J / 5 + S, where S = 1.5 * max(0, 1 - m / 20): each hundred outline dots
// cost as much as one more region; a region of fewer than 20 dots adds up to 1.5 as it gets
// hard to see. Rounded to hundredths so that files and orders stay stable.
float DifficultyScore(const LevelMeasure& measure);

// An outline longer than this is a long one; the first levels stay below it.
constexpr int kLongOutlineDots = 400;

}  // namespace Pack
