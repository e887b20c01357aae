#pragma once

#include <array>
#include <random>
#include <vector>

#include "tools/svg/Document.h"

namespace Svg {

// OpenMoji's colour palette (https://openmoji.org/styleguide/), the source of the colours
// offered beside each region's own.
const std::vector<Rgb>& OpenMojiPalette();

// Three colours for a region: its own and two of the palette that sit beside it well:
// close in lightness, clearly apart in hue from it and from each other. `random` picks
// among the closest few and the place of the region's own colour, so regions of one
// colour need not all be offered the same set.
std::array<Rgb, 3> ColourSet(Rgb own, std::mt19937& random);

}  // namespace Svg
