#pragma once

#include <vector>

#include "tools/svg/Coverage.h"
#include "tools/svg/Geometry.h"

namespace Svg {

struct Polyline {
    std::vector<Point> points;
    bool closed = false;
};

// The outlines of a solid shape moved inwards by `inset`, so that dots of that radius on
// them stay inside the shape; where the shape is thinner than twice `inset` the line runs
// down its middle. Points are about `step` apart. `shape` is the shape's own coverage.
std::vector<Polyline> InsetOutlines(const std::vector<SubPath>& subpaths, const Mask& shape,
                                    double inset, double step);

}  // namespace Svg
