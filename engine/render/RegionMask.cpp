#include "platform/render/RegionMask.h"

#include <cmath>

namespace Engine {

uint32_t RegionMask::Sample(float wx, float wy) const {
    if (width <= 0 || height <= 0 || cell <= 0.0f) return 0;
    const float u = (wx - origin.x) / cell - 0.5f;
    const float v = (wy - origin.y) / cell - 0.5f;
    if (!(u > -1.0f && v > -1.0f && u < static_cast<float>(width) &&
          v < static_cast<float>(height)))
        return 0;  // also catches NaN
    const float fu = std::floor(u), fv = std::floor(v);
    const int i = static_cast<int>(fu), j = static_cast<int>(fv);
    const float tu = u - fu, tv = v - fv;
    const float bottom = At(i, j) + (At(i + 1, j) - At(i, j)) * tu;
    const float top = At(i, j + 1) + (At(i + 1, j + 1) - At(i, j + 1)) * tu;
    return static_cast<uint32_t>(bottom + (top - bottom) * tv + 0.5f);
}

}  // namespace Engine
