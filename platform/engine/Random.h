#pragma once

#include <cstdint>

namespace Engine {

// Seedable uniform random source (xoshiro128**), the same sequence on every platform.
class Random {
public:
    explicit Random(uint64_t seed = 0x1d0c5eedULL) { Seed(seed); }
    void Seed(uint64_t seed);

    // Uniform float in [min, max].
    float Range(float min, float max);
    // Uniform int in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform float in [0, 1].
    float Value();
    uint32_t NextU32();

private:
    uint32_t s_[4];
};

}  // namespace Engine
