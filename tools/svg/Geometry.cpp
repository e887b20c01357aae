/*
 * Turns drawing commands into subpaths of cubic segments, and measures and flattens the result.
 * PathBuilder collects points in open_ while current_ points to it; MoveTo and Close flush that
 * subpath into done_, and Take hands over the finished ones. Lines, quadratics and arcs all end in
 * CubicTo, which keeps the number of points at 3n + 1. Flatten samples those cubics, and Length
 * adds up the polyline it gives.
 */
#include "tools/svg/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Svg {

double Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Affine Affine::operator*(const Affine& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,     a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
}

// The root of the area factor, so a scale of 2 by 8 gives 4; the absolute value keeps mirrored
// transforms positive.
double Affine::MeanScale() const {
    return std::sqrt(std::abs(a * d - b * c));
}

Affine Affine::Rotate(double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

void SubPath::Transform(const Affine& m) {
    for (Point& p : points) p = m.Apply(p);
}

namespace {

Point CubicAt(const Point* p, double t) {
    const double u = 1.0 - t;
    return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) +
           p[3] * (t * t * t);
}

}  // namespace

std::vector<Point> SubPath::Flatten(double tolerance) const {
    std::vector<Point> out;
    if (points.empty()) return out;
    out.push_back(points[0]);
    for (int s = 0; s < NumSegments(); ++s) {
        // Neighbouring segments share an anchor, so segment s starts at index 3s and uses four
        // points.
        const Point* p = &points[static_cast<size_t>(3 * s)];
        const double net = Distance(p[0], p[1]) + Distance(p[1], p[2]) + Distance(p[2], p[3]);
        // This must come before the step count, because a NaN would pass through clamp and the
        // cast to int would be undefined.
        if (!std::isfinite(net)) throw GeometryError{"a curve runs beyond the range of numbers"};
        // Steps of about sqrt(tolerance) along the hull keep the chord error near tolerance.
        const int steps =
            static_cast<int>(std::clamp(std::ceil(net / std::sqrt(tolerance * 8)), 1.0, 256.0));
        for (int k = 1; k <= steps; ++k) out.push_back(CubicAt(p, static_cast<double>(k) / steps));
    }
    return out;
}

double SubPath::Length() const {
    const std::vector<Point> line = Flatten(0.001);
    double length = 0.0;
    for (size_t i = 1; i < line.size(); ++i) length += Distance(line[i - 1], line[i]);
    return length;
}

// Leaves no current point, so callers that go on drawing have to set open_ and current_ again.
void PathBuilder::Flush() {
    if (current_ && !open_.points.empty()) done_.push_back(std::move(open_));
    open_ = SubPath{};
    current_ = nullptr;
}

void PathBuilder::MoveTo(Point p) {
    Flush();
    open_.points.push_back(p);
    current_ = &open_;
}

void PathBuilder::CubicTo(Point c1, Point c2, Point p) {
    // Drawing without a moveto starts at the origin, which is also what CurrentPoint reports in
    // that state.
    if (!current_) MoveTo({0, 0});
    open_.points.insert(open_.points.end(), {c1, c2, p});
}

void PathBuilder::LineTo(Point p) {
    const Point a = CurrentPoint();
    // Controls at the thirds make the cubic run along the line at even speed: from (0,0) to (3,0)
    // they are (1,0) and (2,0).
    CubicTo(a + (p - a) * (1.0 / 3.0), a + (p - a) * (2.0 / 3.0), p);
}

void PathBuilder::QuadTo(Point q, Point p) {
    const Point a = CurrentPoint();
    CubicTo(a + (q - a) * (2.0 / 3.0), p + (q - p) * (2.0 / 3.0), p);
}

void PathBuilder::ArcTo(double rx, double ry, double rotation, bool largeArc, bool sweep, Point p) {
    const Point p0 = CurrentPoint();
    if (p0 == p) return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0.0 || ry == 0.0) return LineTo(p);
    // The centre below works with fourth powers of the radii.
    if (!std::isfinite(rx * rx * ry * ry)) throw GeometryError{"arc radius is out of range"};
    // Endpoint to centre parameterisation (SVG implementation notes, F.6.5).
    const double phi = rotation * std::numbers::pi / 180.0;
    const double cs = std::cos(phi), sn = std::sin(phi);
    const double dx = (p0.x - p.x) / 2, dy = (p0.y - p.y) / 2;
    const double x1 = cs * dx + sn * dy, y1 = -sn * dx + cs * dy;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Radii too small to span both end points grow by the same factor until they just fit, which
    // puts the centre halfway between the points.
    if (lambda > 1.0) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Rounding can push num slightly below zero when the ellipse only just fits, and the root
    // would then be NaN.
    double coef = std::sqrt(std::max(0.0, num / den));
    if (largeArc == sweep) coef = -coef;
    const double cxp = coef * rx * y1 / ry, cyp = -coef * ry * x1 / rx;
    const double cx = cs * cxp - sn * cyp + (p0.x + p.x) / 2;
    const double cy = sn * cxp + cs * cyp + (p0.y + p.y) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double theta1 = angle(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
    double delta = angle((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
    // atan2 gives the short way round, so a full turn is added or taken off when its sign
    // disagrees with the sweep flag.
    if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
    if (sweep && delta < 0) delta += 2 * std::numbers::pi;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(delta) || !std::isfinite(rx) ||
        !std::isfinite(ry))
        throw GeometryError{"arc radius or end point is out of range"};
    // Pieces of at most a quarter turn, each one cubic.
    const int pieces =
        std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    const double step = delta / pieces;
    // Control distance on the unit circle for one piece, about 0.5523 for a quarter turn.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    auto onEllipse = [&](double t, double ox, double oy) {
        // Point (cos t, sin t) plus a tangent offset, scaled, rotated and moved to the centre.
        const double ex = rx * (std::cos(t) + ox), ey = ry * (std::sin(t) + oy);
        return Point{cs * ex - sn * ey + cx, sn * ex + cs * ey + cy};
    };
    for (int i = 0; i < pieces; ++i) {
        const double t0 = theta1 + step * i, t1 = t0 + step;
        const Point c1 = onEllipse(t0, -k * std::sin(t0), k * std::cos(t0));
        const Point c2 = onEllipse(t1, k * std::sin(t1), -k * std::cos(t1));
        // The last piece ends on the given point itself, so rounding does not shift the start of
        // the next segment.
        const Point end = i + 1 == pieces ? p : onEllipse(t1, 0, 0);
        CubicTo(c1, c2, end);
    }
}

void PathBuilder::Close() {
    if (!current_) return;
    // A gap gets an explicit closing line; a smaller difference is removed by moving the last
    // anchor exactly onto the start.
    if (Distance(CurrentPoint(), StartPoint()) > 1e-9)
        LineTo(StartPoint());
    else
        open_.points.back() = StartPoint();
    open_.closed = true;
    // Copied before Flush, which empties open_ and clears current_.
    const Point start = StartPoint();
    Flush();
    // Drawing on after a close starts a new subpath at the closed one's start.
    open_.points.push_back(start);
    current_ = &open_;
}

std::vector<SubPath> PathBuilder::Take() {
    Flush();
    std::vector<SubPath> out = std::move(done_);
    done_.clear();
    // A lone moveto (or a moveto left after a close) draws nothing.
    std::erase_if(out, [](const SubPath& s) { return s.points.size() < 2 && !s.closed; });
    return out;
}

}  // namespace Svg
