/*
 * Measures spill by painting a level's dots onto a grid of cells and then comparing the marked
 * cells with the original's mask. The first pass marks each cell whose centre a dot covers,
 * clipped to the layer's region if asked; the second counts the marked cells and those outside the
 * painted mask. Keeping the passes apart makes a cell under several dots or layers count once.
 */
#include "tools/svg/Spill.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Svg {

double SpillPercent(const Data::LevelDataInfo& level, const Engine::RegionMask& painted,
                    const SpillLooks& looks) {
    // A grid over the level's square of world space, wide enough for any imported level.
    constexpr float kHalf = 4.5f;
    // With the default cell of 0.0125 this is 9 / 0.0125 = 720 cells a side.
    const int n = static_cast<int>(std::ceil(2 * kHalf / looks.cell));
    std::vector<uint8_t> shown(static_cast<size_t>(n) * static_cast<size_t>(n), 0);
    auto centre = [&](int i) { return -kHalf + (static_cast<float>(i) + 0.5f) * looks.cell; };
    for (const Data::DataInfo& layer : level.dataInfos) {
        if (layer.paths.empty()) continue;
        // The last path decides for the whole layer whether it is fill or outline, and so its dot
        // size and spacing.
        const bool fill = layer.paths.back().fillColor;
        const float r = (fill ? looks.fillSize : looks.outlineSize) / 2;
        // Owns the decoded mask while this layer is drawn, as the raw pointer below only borrows
        // it. A null mask means no clipping.
        const auto region = looks.masks && layer.region ? layer.region->Decode() : nullptr;
        const Engine::RegionMask* mask = region.get();
        for (const auto& path : layer.paths)
            for (const Engine::Vec2& p : path.CalculateEvenlySpacedPoints(
                     fill ? looks.fillSpacing : looks.outlineSpacing, 1.0f)) {
                // Only cells in the dot's bounding box are tested. Clamping keeps the indices
                // inside the grid, and a dot wholly beyond an edge marks nothing.
                const int i0 = std::max(0, static_cast<int>((p.x - r + kHalf) / looks.cell));
                const int i1 = std::min(n - 1, static_cast<int>((p.x + r + kHalf) / looks.cell));
                const int j0 = std::max(0, static_cast<int>((p.y - r + kHalf) / looks.cell));
                const int j1 = std::min(n - 1, static_cast<int>((p.y + r + kHalf) / looks.cell));
                for (int j = j0; j <= j1; ++j)
                    for (int i = i0; i <= i1; ++i) {
                        const float x = centre(i), y = centre(j);
                        if (std::hypot(x - p.x, y - p.y) > r) continue;
                        if (mask && mask->Sample(x, y) < 128) continue;
                        shown[static_cast<size_t>(j) * static_cast<size_t>(n) +
                              static_cast<size_t>(i)] = 1;
                    }
            }
    }
    size_t total = 0, outside = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            if (!shown[static_cast<size_t>(j) * static_cast<size_t>(n) + static_cast<size_t>(i)])
                continue;
            ++total;
            if (painted.Sample(centre(i), centre(j)) < 128) ++outside;
        }
    // Cells are equal in size, so counts stand for areas: 50 outside of 2000 shown gives 2.5.
    return total ? 100.0 * static_cast<double>(outside) / static_cast<double>(total) : 0.0;
}

}  // namespace Svg
