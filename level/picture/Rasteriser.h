#pragma once

// Scanline coverage of polygons with 16 samples a pixel (4 sub-rows of 4), under the
// non-zero or even-odd rule: what the vector picture draws with.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace Picture {

enum class FillRule { NonZero, EvenOdd };

class Rasteriser {
public:
    Rasteriser(int width, int height);

    // Edges of closed polygons, pixel units, y down; each polygon closes back to its start.
    void AddPolygon(const std::vector<Engine::Vec2>& points);
    // How many of each pixel's kSamples samples are covered (row by row) by the edges added
    // so far, then forgets them. Only rows and columns the edges reach are touched; the rest
    // stay 0.
    // `bounds` gets the touched box [x0, x1) x [y0, y1) (empty when nothing is covered).
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    static constexpr int kSamples = 16;
    const std::vector<uint8_t>& Cover(FillRule rule, Box& bounds);

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    struct Edge {
        float x0, y0, x1, y1;  // y0 < y1
        int winding;
    };
    int width_, height_;
    std::vector<Edge> edges_;
    std::vector<uint8_t> cover_;
    std::vector<int> samples_;  // per sample column of one pixel row: a difference array
    Box last_;
};

}  // namespace Picture
