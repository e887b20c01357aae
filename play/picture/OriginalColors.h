#pragma once

#include <string>
#include <vector>

#include "level/builder/LevelInfo.h"
#include "level/data/LevelData.h"

namespace Data {

// The colours a picture had before anyone painted it, for a finish without a record: for
// each region (fill layer in play order), the place in its offered list of the colour that
// the level's reference picture shows over the region; 0 where the picture cannot tell (none,
// unreadable, or nothing but outline under the region). The reference picture is laid over
// the built dots by their bounds.
std::vector<size_t> OriginalColors(const LevelDataInfo& level, const PathCreator::LevelInfo& built,
                                   const std::string& contentDir);

}  // namespace Data
