/*
 * Generates repeatable pseudo-random numbers: a 64-bit seed is spread over four 32-bit state
 * words, and each draw advances that state. The float and integer ranges all draw from NextU32, so
 * the order of calls decides the results.
 */
#include "platform/engine/Random.h"

namespace Engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::Seed(uint64_t seed) {
    // SplitMix advances its argument, so the second call yields different bits from the same seed.
    const uint64_t a = SplitMix(seed);
    const uint64_t b = SplitMix(seed);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32) | 1u;  // never the all-zero state
}

uint32_t Random::NextU32() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float Random::Value() {
    // 24 random bits over [0, 2^24], so both ends can come up, as a closed range promises.
    const uint32_t bits = NextU32() % ((1u << 24) + 1);
    return static_cast<float>(bits) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
    // An empty or reversed range returns min and consumes no draw.
    if (maxExclusive <= min) return min;
    // The subtraction is done in 64 bits, as the span of two ints can exceed int. For min -2 and
    // maxExclusive 3 the span is 5, and a draw of 7 gives -2 + 2 = 0.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextU32() % span));
}

}  // namespace Engine
