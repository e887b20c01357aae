/*
 * Covers a mask with horizontal strokes whose ends sit on a square lattice, and counts the dots
 * they hold. Each lattice row is looked up in the mask, its covered spans are shrunk to lattice
 * points, and every second row that has lines is reversed.
 */
#include "tools/svg/Hatch.h"

#include <cmath>

namespace Svg {

std::vector<std::vector<Point>> HatchLines(const Mask& mask, double pitch, double offset) {
    std::vector<std::vector<Point>> lines;
    const double half = mask.Size() * mask.Cell() / 2;
    const int top = static_cast<int>(std::floor((half - offset) / pitch));
    const int bottom = static_cast<int>(std::ceil((-half - offset) / pitch));
    bool leftToRight = true;
    for (int k = top; k >= bottom; --k) {
        const double y = offset + k * pitch;
        const int j = mask.RowAt(y);
        if (j < 0) continue;
        std::vector<std::vector<Point>> row;
        for (const Mask::Span& span : mask.Spans(j)) {
            // Ends move inwards to the lattice: with offset 0 and pitch 0.25, a span from 0.05 to
            // 0.98 gives 0.25 to 0.75, three dots. The 1e-9 keeps ends that lie on the lattice
            // despite rounding.
            const double a = offset + std::ceil((span.left - offset) / pitch - 1e-9) * pitch;
            const double b = offset + std::floor((span.right - offset) / pitch + 1e-9) * pitch;
            if (a > b + 1e-9) continue;
            if (b - a < 1e-9)
                row.push_back({{a, y}});
            else
                row.push_back({{a, y}, {b, y}});
        }
        // A row without lines leaves the direction as it was, so the rows actually drawn still
        // alternate.
        if (row.empty()) continue;
        if (!leftToRight) {
            std::vector<std::vector<Point>> reversed(row.rbegin(), row.rend());
            for (auto& line : reversed) line = {line.rbegin(), line.rend()};
            row = std::move(reversed);
        }
        leftToRight = !leftToRight;
        for (auto& line : row) lines.push_back(std::move(line));
    }
    return lines;
}

int HatchDots(const std::vector<std::vector<Point>>& lines, double pitch) {
    int dots = 0;
    for (const auto& line : lines)
        dots +=
            line.size() < 2
                ? 1
                : 1 + static_cast<int>(std::lround(Distance(line.front(), line.back()) / pitch));
    return dots;
}

}  // namespace Svg
