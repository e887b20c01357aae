#pragma once

#include <string>

#include "level/data/LevelData.h"

namespace Svg {

// The level file text, compact and stable: one path per line, coordinates with three
// decimals (trailing zeros dropped), members in a fixed order. The same level always gives
// the same bytes.
std::string LevelText(const Data::LevelDataInfo& level, const std::string& name);

// A coordinate as the level text writes it: "1.25", "-0.004", "3".
std::string FormatCoordinate(double value);

}  // namespace Svg
