#pragma once

#include <array>
#include <vector>

#include "tools/svg/Document.h"

namespace Svg {

// OpenMoji's colour palette (https://openmoji.org/styleguide/), the source of the colours
// offered beside each region's own.
const std::vector<Rgb>& OpenMojiPalette();

// Three colours for a region: its own, then two of the palette that sit beside it well:
// close in lightness, clearly apart in hue from it and from each other.
std::array<Rgb, 3> ColourSet(Rgb own);

}  // namespace Svg
