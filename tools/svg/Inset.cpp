/*
 * Moves outlines into the shape they bound, point by point. Each subpath is flattened and
 * resampled at even steps, then each sample is pushed along its normal by a distance found by
 * probing the mask. The side is tested per point, so the direction in which a subpath runs does
 * not matter.
 */
#include "tools/svg/Inset.h"

#include <algorithm>
#include <cmath>

namespace Svg {

namespace {

// Points `step` apart along a polyline, its ends included.
std::vector<Point> Resample(const std::vector<Point>& line, double step) {
    std::vector<Point> out{line.front()};
    // Length walked since the last point, carried over corners: with step 1 and two segments of
    // 0.6, the point falls 0.4 into the second.
    double carried = 0.0;
    for (size_t k = 1; k < line.size(); ++k) {
        const Point a = line[k - 1], b = line[k];
        const double length = Distance(a, b);
        double at = step - carried;
        while (at <= length) {
            out.push_back(a + (b - a) * (at / length));
            at += step;
        }
        carried = length - (at - step);
    }
    if (Distance(out.back(), line.back()) > step * 0.25) out.push_back(line.back());
    return out;
}

}  // namespace

std::vector<Polyline> InsetOutlines(const std::vector<SubPath>& subpaths, const Mask& shape,
                                    double inset, double step) {
    std::vector<Polyline> out;
    const double probe = shape.Cell();
    for (const SubPath& sub : subpaths) {
        const std::vector<Point> flat = sub.Flatten(0.002);
        if (flat.size() < 2) continue;
        std::vector<Point> samples = Resample(flat, step);
        const bool closed = sub.closed;
        // A closed line ends where it began, so the last sample goes when it would crowd the
        // first.
        if (closed && samples.size() > 2 && Distance(samples.back(), samples.front()) < step * 0.5)
            samples.pop_back();
        if (samples.size() < 2) continue;
        Polyline moved;
        moved.closed = closed;
        const size_t n = samples.size();
        for (size_t k = 0; k < n; ++k) {
            // The tangent runs between both neighbours, wrapping round when closed; at an open end
            // the sample itself stands in for the missing one.
            const Point prev = k > 0 ? samples[k - 1] : (closed ? samples[n - 1] : samples[k]);
            const Point next = k + 1 < n ? samples[k + 1] : (closed ? samples[0] : samples[k]);
            const Point t = next - prev;
            const double len = std::hypot(t.x, t.y);
            if (len <= 0) continue;
            Point normal{-t.y / len, t.x / len};
            const Point p = samples[k];
            // The side the shape lies on, then how deep it goes along the normal.
            if (!shape.Covers(p + normal * (probe * 1.5))) normal = normal * -1.0;
            // Depth is measured up to twice the inset and then halved: with inset 0.1, a part 0.12
            // thick moves the point by about 0.06, a thick part by the full 0.1.
            double depth = 0.0;
            while (depth < 2 * inset && shape.Covers(p + normal * (depth + probe))) depth += probe;
            moved.points.push_back(p + normal * std::min(inset, depth / 2));
        }
        if (moved.points.size() >= 2) out.push_back(std::move(moved));
    }
    return out;
}

}  // namespace Svg
