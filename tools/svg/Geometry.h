#pragma once

// Plane geometry of the SVG importer, in double precision: points, affine transforms and
// cubic Bezier subpaths laid out as level paths are (anchor, control, control, anchor, ...).
#include <string>
#include <vector>

namespace Svg {

struct Point {
    double x = 0.0;
    double y = 0.0;

    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point operator*(double s) const { return {x * s, y * s}; }
    bool operator==(const Point&) const = default;
};

double Distance(Point a, Point b);

// x' = a x + c y + e, y' = b x + d y + f, as SVG writes matrix(a b c d e f).
struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;

    Point Apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // This transform applied after `inner`.
    Affine operator*(const Affine& inner) const;
    // How much lengths grow on average (for stroke widths).
    double MeanScale() const;

    static Affine Translate(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
    static Affine Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Rotate(double degrees);
};

// One subpath of cubic segments: points[0] is the start, each segment adds two controls and
// an anchor. A closed subpath ends on its start point (the closing segment is explicit).
struct SubPath {
    std::vector<Point> points;
    bool closed = false;

    int NumSegments() const {
        return points.empty() ? 0 : (static_cast<int>(points.size()) - 1) / 3;
    }
    void Transform(const Affine& m);
    // Polyline through the curve, about `tolerance` from it; ends on the last anchor.
    std::vector<Point> Flatten(double tolerance) const;
    double Length() const;
};

// Builds subpaths segment by segment; lines and quadratics become exact cubics.
class PathBuilder {
public:
    void MoveTo(Point p);
    void LineTo(Point p);
    void QuadTo(Point control, Point p);
    void CubicTo(Point c1, Point c2, Point p);
    // The SVG elliptical arc from the current point to `p`.
    void ArcTo(double rx, double ry, double xAxisRotationDegrees, bool largeArc, bool sweep,
               Point p);
    void Close();

    bool HasCurrent() const { return current_ != nullptr; }
    Point CurrentPoint() const { return current_ ? current_->points.back() : Point{}; }
    // The start of the current subpath (where a close returns to).
    Point StartPoint() const { return current_ ? current_->points.front() : Point{}; }
    std::vector<SubPath> Take();

private:
    std::vector<SubPath> done_;
    SubPath* current_ = nullptr;
    SubPath open_;
    void Flush();
};

// Error from reading geometry text; the message says what and where.
struct GeometryError {
    std::string what;
};

}  // namespace Svg
