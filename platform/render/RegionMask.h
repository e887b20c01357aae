#pragma once

// The shape a group of sprites may show: a coverage image laid over the world. A renderer
// multiplies every pixel of a sprite that holds a mask by the mask's coverage at that
// pixel's world point, so dots of one region never paint past its edge. Outside the
// image's rectangle the coverage is 0. Every camera applies it, off-screen ones included.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

struct RegionMask {
    Vec2 origin;                 // world position of the lower-left corner of texel (0, 0)
    float cell = 1;              // world units per texel, both axes
    int width = 0;               // texels per row
    int height = 0;              // rows, bottom to top (y up, like the world)
    std::vector<uint8_t> alpha;  // width * height coverage values, 255 fully inside

    uint8_t At(int i, int j) const {
        if (i < 0 || j < 0 || i >= width || j >= height) return 0;
        return alpha[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)];
    }
    // Bilinear coverage at a world point, 0..255: texel centres hold their values exactly.
    uint32_t Sample(float wx, float wy) const;
    // How the mask covers a world rectangle: a renderer draws a sprite over a Full one as if
    // unmasked and skips one over None, sampling only the Part ones.
    enum class Cover : uint8_t { None, Part, Full };
    Cover Over(float left, float bottom, float right, float top) const;
};

}  // namespace Engine
