#pragma once

#include <array>
#include <random>
#include <vector>

#include "tools/svg/Document.h"

namespace Svg {

// Three colours for a region: its own and two chosen by a harmony rule in OKLCH. The two
// sit at hues a triad or a square away from the region's own (a grey region
// gets a seeded hue), one lighter and one darker than it, so they differ from each other
// in hue and in lightness, and a player who cannot tell the hues apart still can by
// lightness. Neither is dull (low chroma at middle lightness) nor close to its own colour or
// to `neighbours` (the original colours of the regions beside it); where the rule's hue
// would be, it turns in small steps until it is neither. `random` picks the rule, which offer
// is the lighter and the place of the region's own colour among the three.
std::array<Rgb, 3> ColourSet(Rgb own, const std::vector<Rgb>& neighbours, std::mt19937& random);

}  // namespace Svg
