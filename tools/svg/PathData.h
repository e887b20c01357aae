#pragma once

#include <string_view>
#include <vector>

#include "tools/svg/Geometry.h"

namespace Svg {

// The subpaths of an SVG path's "d" text: M L H V C S Q T A Z in absolute and relative
// forms, with repeated coordinates continuing the previous command. Throws GeometryError
// naming the position of the first fault.
std::vector<SubPath> ParsePathData(std::string_view text);

// A "transform" attribute: matrix, translate, scale, rotate, skewX and skewY in order.
// Throws GeometryError.
Affine ParseTransform(std::string_view text);

// A list of numbers separated by spaces and commas ("points" of polylines). Throws
// GeometryError.
std::vector<double> ParseNumberList(std::string_view text);

}  // namespace Svg
