#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace Data {

// One colour set: the swatches offered for one fill step.
struct ColorCode {
    std::vector<Engine::Color> colors;
};

// The palette of one level: entry k is the colour set of the k-th fill layer coloured.
struct ColorInfo {
    std::vector<ColorCode> levelColors;
};

}  // namespace Data
