#pragma once

#include <vector>

#include "tools/svg/Coverage.h"
#include "tools/svg/Geometry.h"

namespace Svg {

// Hatch lines over a mask: rows `pitch` apart at y = offset + k * pitch, each run of covered
// cells giving one straight line from its first to its last lattice point (x = offset +
// m * pitch), so dots sampled `pitch` apart along the lines fall on one lattice. Rows run top
// to bottom, alternating direction, so the pen sweeps back and forth. A line of one lattice
// point is a single point.
std::vector<std::vector<Point>> HatchLines(const Mask& mask, double pitch, double offset);

// The number of lattice points the lines hold.
int HatchDots(const std::vector<std::vector<Point>>& lines, double pitch);

}  // namespace Svg
