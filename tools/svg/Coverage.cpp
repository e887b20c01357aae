/*
 * Rasterises vector outlines into a square grid of cells and does set arithmetic on the result.
 * Fill and Stroke flatten curves to polylines and set the cells whose centres qualify; they never
 * clear a cell, so several calls on one mask add up. The combining methods work in place on grids
 * of equal size, while Dilated, Eroded and Holding return a new mask. Spans turns a row of cells
 * back into world coordinates.
 */
#include "tools/svg/Coverage.h"

#include <algorithm>
#include <cmath>

namespace Svg {

namespace {

// The tolerance handed to Flatten by both Fill and Stroke, so a shape's interior and its outline
// follow the same polyline.
constexpr double kFlatness = 0.002;  // world units

}  // namespace

// Rounding up makes the grid cover the full width even when `cell` does not divide it: half = 1
// and cell = 0.3 give 7 cells, the last reaching to 1.1. `size_` must stay declared before
// `bits_`, whose length is computed from it.
Mask::Mask(double half, double cell)
    : half_(half),
      cell_(cell),
      size_(static_cast<int>(std::ceil(2 * half / cell))),
      bits_(static_cast<size_t>(size_) * size_, 0) {}

// Floor matters here: a plain cast rounds towards zero and would put a point just below the grid
// into row 0.
int Mask::RowAt(double y) const {
    const int j = static_cast<int>(std::floor((y + half_) / cell_));
    return j >= 0 && j < size_ ? j : -1;
}

bool Mask::Covers(Point p) const {
    const int i = static_cast<int>(std::floor((p.x + half_) / cell_));
    const int j = static_cast<int>(std::floor((p.y + half_) / cell_));
    return i >= 0 && j >= 0 && i < size_ && j < size_ && At(i, j);
}

// Works one row at a time: finds where the outline crosses the line through the cell centres,
// sorts the crossings by x, then walks the cells from left to right with a running winding number.
void Mask::Fill(const std::vector<SubPath>& subpaths, FillRule rule) {
    struct Edge {
        Point a, b;
    };
    std::vector<Edge> edges;
    for (const SubPath& sub : subpaths) {
        std::vector<Point> line = sub.Flatten(kFlatness);
        if (line.size() < 2) continue;
        line.push_back(line.front());
        // Horizontal edges are dropped because they cross no row, and they would make the division
        // for `t` below divide by zero.
        for (size_t k = 1; k < line.size(); ++k)
            if (line[k - 1].y != line[k].y) edges.push_back({line[k - 1], line[k]});
    }
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> row;
    for (int j = 0; j < size_; ++j) {
        const double y = CentreY(j);
        row.clear();
        for (const Edge& e : edges) {
            const double lo = std::min(e.a.y, e.b.y), hi = std::max(e.a.y, e.b.y);
            // The lower end belongs to an edge and the upper end does not, so a row passing
            // exactly through a vertex shared by two rising edges counts one crossing, not two.
            if (y < lo || y >= hi) continue;
            const double t = (y - e.a.y) / (e.b.y - e.a.y);
            row.push_back({e.a.x + (e.b.x - e.a.x) * t, e.b.y > e.a.y ? 1 : -1});
        }
        if (row.empty()) continue;
        std::sort(row.begin(), row.end(),
                  [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
        int winding = 0;
        size_t next = 0;
        for (int i = 0; i < size_; ++i) {
            const double x = CentreX(i);
            while (next < row.size() && row[next].x <= x) winding += row[next++].dir;
            const bool inside = rule == FillRule::EvenOdd ? (winding & 1) != 0 : winding != 0;
            if (inside) Set(i, j);
            // With all crossings used up and the winding back at 0, no cell further right can be
            // inside under either rule.
            if (next == row.size() && winding == 0) break;
        }
    }
}

void Mask::Stroke(const std::vector<SubPath>& subpaths, double width) {
    const double r = width / 2;
    for (const SubPath& sub : subpaths) {
        const std::vector<Point> line = sub.Flatten(kFlatness);
        for (size_t k = 0; k < line.size(); ++k) {
            // The last point is paired with itself. That segment has no length, so `t` is 0 and it
            // paints a disc, which also lets a subpath of a single point show as a dot.
            const Point a = line[k], b = line[k + 1 < line.size() ? k + 1 : k];
            const int i0 = std::max(0, static_cast<int>((std::min(a.x, b.x) - r + half_) / cell_));
            const int i1 =
                std::min(size_ - 1, static_cast<int>((std::max(a.x, b.x) + r + half_) / cell_));
            const int j0 = std::max(0, static_cast<int>((std::min(a.y, b.y) - r + half_) / cell_));
            const int j1 =
                std::min(size_ - 1, static_cast<int>((std::max(a.y, b.y) + r + half_) / cell_));
            const Point d = b - a;
            const double len2 = d.x * d.x + d.y * d.y;
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) {
                    const Point p{CentreX(i), CentreY(j)};
                    // Projects the cell centre onto the segment. Clamping to [0, 1] measures from
                    // the nearer end point beyond the ends, which is what rounds the caps and
                    // joins.
                    double t = len2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2 : 0.0;
                    t = std::clamp(t, 0.0, 1.0);
                    if (Distance(p, a + d * t) <= r) Set(i, j);
                }
        }
    }
}

// Both masks must have the same size, here and in And, AndNot and Intersects: the loop runs over
// this mask's cells and indexes the other without a check.
void Mask::Or(const Mask& o) {
    for (size_t k = 0; k < bits_.size(); ++k) bits_[k] |= o.bits_[k];
}

void Mask::And(const Mask& o) {
    for (size_t k = 0; k < bits_.size(); ++k) bits_[k] &= o.bits_[k];
}

// Cells hold only 0 or 1, so the logical not is a usable mask. Count relies on the same rule when
// it looks for exactly 1.
void Mask::AndNot(const Mask& o) {
    for (size_t k = 0; k < bits_.size(); ++k) bits_[k] &= static_cast<uint8_t>(!o.bits_[k]);
}

Mask Mask::Dilated(int cells) const {
    Mask out = *this;
    for (int step = 0; step < cells; ++step) {
        // Each step reads from a frozen copy. Reading `out` itself would let a cell set in this
        // pass spread on through the rest of the row in a single step.
        const Mask in = out;
        for (int j = 0; j < size_; ++j)
            for (int i = 0; i < size_; ++i) {
                if (in.At(i, j)) continue;
                bool any = false;
                for (int dj = -1; dj <= 1 && !any; ++dj)
                    for (int di = -1; di <= 1 && !any; ++di) {
                        const int x = i + di, y = j + dj;
                        any = x >= 0 && y >= 0 && x < size_ && y < size_ && in.At(x, y);
                    }
                if (any) out.Set(i, j);
            }
    }
    return out;
}

Mask Mask::Eroded(int cells) const {
    Mask out = *this;
    for (int step = 0; step < cells; ++step) {
        const Mask in = out;
        for (int j = 0; j < size_; ++j)
            for (int i = 0; i < size_; ++i) {
                if (!in.At(i, j)) continue;
                // Alternating 4- and 8-neighbourhoods erode close to a disc.
                bool keep = true;
                for (int dj = -1; dj <= 1 && keep; ++dj)
                    for (int di = -1; di <= 1 && keep; ++di) {
                        // Step 0 looks at all eight neighbours, step 1 only at the four beside,
                        // above and below, and so on.
                        if (step % 2 == 1 && di != 0 && dj != 0) continue;
                        const int x = i + di, y = j + dj;
                        // Neighbours outside the grid count as unset, so a region touching the
                        // border is eroded from that side as well.
                        keep = x >= 0 && y >= 0 && x < size_ && y < size_ && in.At(x, y);
                    }
                if (!keep) out.bits_[Index(i, j)] = 0;
            }
    }
    return out;
}

// Keeps a set cell when twelve points around its centre, 30 degrees apart, are covered too. Covers
// is false outside the grid, so cells nearer than `radius` to the border drop out.
Mask Mask::Holding(double radius) const {
    constexpr int kProbes = 12;
    Point probes[kProbes];
    for (int k = 0; k < kProbes; ++k) {
        const double a = 2 * 3.14159265358979 * k / kProbes;
        probes[k] = {std::cos(a) * radius, std::sin(a) * radius};
    }
    Mask out(half_, cell_);
    for (int j = 0; j < size_; ++j)
        for (int i = 0; i < size_; ++i) {
            if (!At(i, j)) continue;
            const Point c{CentreX(i), CentreY(j)};
            bool all = true;
            for (int k = 0; k < kProbes && all; ++k) all = Covers(c + probes[k]);
            if (all) out.Set(i, j);
        }
    return out;
}

bool Mask::Intersects(const Mask& o) const {
    for (size_t k = 0; k < bits_.size(); ++k)
        if (bits_[k] && o.bits_[k]) return true;
    return false;
}

int Mask::Count() const {
    return static_cast<int>(std::count(bits_.begin(), bits_.end(), uint8_t{1}));
}

std::vector<Mask::Span> Mask::Spans(int j) const {
    std::vector<Span> out;
    int i = 0;
    while (i < size_) {
        if (!At(i, j)) {
            ++i;
            continue;
        }
        // The inner loop leaves `i` one past the run, so `i * cell_` is the right edge of its last
        // cell. With half = 1 and cell = 0.1, cells 3 to 5 give the span -0.7 to -0.4.
        const int start = i;
        while (i < size_ && At(i, j)) ++i;
        out.push_back({-half_ + start * cell_, -half_ + i * cell_});
    }
    return out;
}

}  // namespace Svg
