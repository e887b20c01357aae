#pragma once

// Coverage grids: which cells of a square world area a painted region covers. Regions are
// rasterised here (fills with their fill rule, strokes as bands around the centre line),
// combined (what later regions hide is taken away) and read back row by row for hatching.
#include <cstdint>
#include <vector>

#include "tools/svg/Document.h"
#include "tools/svg/Geometry.h"

namespace Svg {

// A grid over world x and y in [-half, half], y up; cell (i, j) has its lower left corner at
// (-half + i * cell, -half + j * cell).
class Mask {
public:
    Mask(double half, double cell);

    int Size() const { return size_; }
    double Cell() const { return cell_; }
    double CentreX(int i) const { return -half_ + (i + 0.5) * cell_; }
    double CentreY(int j) const { return -half_ + (j + 0.5) * cell_; }
    // The row whose band holds world y, or -1 outside the grid.
    int RowAt(double y) const;

    bool At(int i, int j) const { return bits_[Index(i, j)] != 0; }
    // Whether the cell holding world point p is set; false outside the grid.
    bool Covers(Point p) const;
    void Set(int i, int j) { bits_[Index(i, j)] = 1; }

    // Subpaths (world units) filled with `rule`; open subpaths are closed for filling.
    void Fill(const std::vector<SubPath>& subpaths, FillRule rule);
    // Every cell within `width` / 2 of the subpaths' centre lines (round caps and joins).
    void Stroke(const std::vector<SubPath>& subpaths, double width);

    void Or(const Mask& o);
    void And(const Mask& o);
    void AndNot(const Mask& o);
    // Cells within `cells` steps of a set cell (8-neighbourhood).
    Mask Dilated(int cells) const;
    Mask Eroded(int cells) const;
    // Cells whose every point within `radius` lies in this mask (probed on a circle).
    Mask Holding(double radius) const;
    bool Intersects(const Mask& o) const;
    int Count() const;
    double Area() const { return Count() * cell_ * cell_; }

    // Runs of set cells in row j, as world x from the left edge of the first cell to the
    // right edge of the last.
    struct Span {
        double left, right;
    };
    std::vector<Span> Spans(int j) const;

private:
    double half_;
    double cell_;
    int size_;
    std::vector<uint8_t> bits_;

    size_t Index(int i, int j) const { return static_cast<size_t>(j) * size_ + i; }
};

}  // namespace Svg
