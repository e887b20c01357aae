#include "platform/render/RegionMask.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::RegionMask;

// Bilinear coverage read texel by texel, edges included: what Sample must give everywhere.
uint32_t Reference(const RegionMask& m, float wx, float wy) {
    const float u = (wx - m.origin.x) / m.cell - 0.5f;
    const float v = (wy - m.origin.y) / m.cell - 0.5f;
    if (!(u > -1.0f && v > -1.0f && u < m.width && v < m.height)) return 0;
    const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
    const float tu = u - std::floor(u), tv = v - std::floor(v);
    const float bottom = m.At(i, j) + (m.At(i + 1, j) - m.At(i, j)) * tu;
    const float top = m.At(i, j + 1) + (m.At(i + 1, j + 1) - m.At(i, j + 1)) * tu;
    return static_cast<uint32_t>(bottom + (top - bottom) * tv + 0.5f);
}

TEST(RegionMaskTest, SamplesEveryPointAsTheTexelsAroundItSayInsideAtTheEdgesAndOutside) {
    RegionMask m;
    m.origin = {-1.0f, 2.0f};
    m.cell = 0.5f;
    m.width = 5;
    m.height = 3;
    // No two texels alike, and a run of equal ones: rows and columns cannot be mixed up.
    m.alpha = {0, 10, 200, 255, 255, 30, 60, 90, 255, 255, 7, 130, 250, 255, 255};
    for (float wy = 1.6f; wy < 3.9f; wy += 0.07f)
        for (float wx = -1.4f; wx < 1.9f; wx += 0.05f) {
            SCOPED_TRACE(testing::Message() << wx << ", " << wy);
            ASSERT_EQ(m.Sample(wx, wy), Reference(m, wx, wy));
        }
    EXPECT_EQ(m.Sample(0.75f + 0.25f, 2.25f + 0.25f), 255u);  // amid four full texels
}

}  // namespace
