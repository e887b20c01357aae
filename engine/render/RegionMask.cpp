#include "platform/render/RegionMask.h"

#include <algorithm>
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
    int a, b, c, d;  // the four texels around the point, bottom left first
    if (i >= 0 && j >= 0 && i + 1 < width && j + 1 < height) {
        // Inside the image, as nearly every sample of a fill dot is: no edge checks, and
        // a point amid texels of one value (inside or outside the region) is that value.
        const uint8_t* p = alpha.data() + static_cast<size_t>(j) * static_cast<size_t>(width) +
                           static_cast<size_t>(i);
        a = p[0], b = p[1], c = p[width], d = p[width + 1];
        if (a == b && a == c && a == d) return static_cast<uint32_t>(a);
    } else {
        a = At(i, j), b = At(i + 1, j), c = At(i, j + 1), d = At(i + 1, j + 1);
    }
    const float bottom = static_cast<float>(a) + static_cast<float>(b - a) * tu;
    const float top = static_cast<float>(c) + static_cast<float>(d - c) * tu;
    return static_cast<uint32_t>(bottom + (top - bottom) * tv + 0.5f);
}

RegionMask::Cover RegionMask::Over(float left, float bottom, float right, float top) const {
    if (width <= 0 || height <= 0 || cell <= 0.0f) return Cover::None;
    // Every texel whose bilinear footprint reaches into the rectangle.
    const float i0 = std::floor((left - origin.x) / cell - 0.5f);
    // Sampling reads column i and i + 1, hence the extra one at the far edge.
    const float i1 = std::floor((right - origin.x) / cell - 0.5f) + 1.0f;
    const float j0 = std::floor((bottom - origin.y) / cell - 0.5f);
    const float j1 = std::floor((top - origin.y) / cell - 0.5f) + 1.0f;
    if (!(i0 <= i1 && j0 <= j1)) return Cover::Part;  // NaN: let sampling decide
    if (i1 < 0.0f || j1 < 0.0f || i0 >= static_cast<float>(width) ||
        j0 >= static_cast<float>(height))
        return Cover::None;
    // A rectangle reaching past the grid can't be Full, whatever its texels hold.
    const bool inside = i0 >= 0.0f && j0 >= 0.0f && i1 < static_cast<float>(width) &&
                        j1 < static_cast<float>(height);
    const int ia = std::max(0, static_cast<int>(i0)),
              ib = std::min(width - 1, static_cast<int>(i1));
    const int ja = std::max(0, static_cast<int>(j0)),
              jb = std::min(height - 1, static_cast<int>(j1));
    bool any = false, all = inside;
    // Stops once a covered texel and a less than opaque one have both settled the answer as Part.
    for (int j = ja; j <= jb && (all || !any); ++j) {
        const uint8_t* row = alpha.data() + static_cast<size_t>(j) * static_cast<size_t>(width);
        for (int i = ia; i <= ib; ++i) {
            any = any || row[i] != 0;
            all = all && row[i] == 255;
        }
    }
    return all ? Cover::Full : any ? Cover::Part : Cover::None;
}

}  // namespace Engine
