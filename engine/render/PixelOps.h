#pragma once

// Pixel arithmetic on premultiplied RGBA packed in a uint32_t (R in the low byte). Two
// channels travel together in one multiply (R and B, then G and A).
#include <algorithm>
#include <cstdint>

#include "platform/engine/Math.h"

namespace Engine::Pixel {

constexpr uint32_t kLowMask = 0x00FF00FFu;

// Each channel times f / 255, rounded; f in 0..255.
inline uint32_t Scale(uint32_t p, uint32_t f) {
    uint32_t rb = (p & kLowMask) * f + 0x00800080u;
    uint32_t ga = ((p >> 8) & kLowMask) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kLowMask)) >> 8) & kLowMask;
    ga = (ga + ((ga >> 8) & kLowMask)) & ~kLowMask;
    return rb | ga;
}

inline uint32_t Alpha(uint32_t p) {
    return p >> 24;
}

// Source over destination, both premultiplied.
inline uint32_t Over(uint32_t src, uint32_t dst) {
    return src + Scale(dst, 255u - (src >> 24));
}

inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

inline uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A straight-alpha colour as a premultiplied pixel.
inline uint32_t FromColor(Color c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return Pack(ToByte(c.r * a), ToByte(c.g * a), ToByte(c.b * a), ToByte(a));
}

inline uint32_t Premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (a == 255) return Pack(r, g, b, a);
    auto mul = [a](uint32_t c) { return (c * a + 127u) / 255u; };
    return Pack(mul(r), mul(g), mul(b), a);
}

inline void Unpremultiply(uint32_t p, uint8_t* out) {
    const uint32_t a = p >> 24;
    out[3] = static_cast<uint8_t>(a);
    if (a == 255) {
        out[0] = static_cast<uint8_t>(p);
        out[1] = static_cast<uint8_t>(p >> 8);
        out[2] = static_cast<uint8_t>(p >> 16);
        return;
    }
    if (a == 0) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        const uint32_t c = (p >> (8 * i)) & 0xFFu;
        out[i] = static_cast<uint8_t>(std::min<uint32_t>(255u, (c * 255u + a / 2u) / a));
    }
}

// A tint: multiplies each channel of a premultiplied pixel by the straight colour times its
// alpha, so a half-transparent tint halves the whole pixel.
struct Tint {
    uint16_t r = 256, g = 256, b = 256, a = 256;  // factors out of 256
    uint32_t packed = 0xFFFFFFFFu;                // the tint itself as a premultiplied pixel
    bool identity = true;

    static Tint From(Color c) {
        Tint t;
        const float a = std::clamp(c.a, 0.0f, 1.0f);
        auto f = [](float v) {
            return static_cast<uint16_t>(std::clamp(v, 0.0f, 1.0f) * 256.0f + 0.5f);
        };
        t.r = f(c.r * a);
        t.g = f(c.g * a);
        t.b = f(c.b * a);
        t.a = f(a);
        t.packed = FromColor(c);
        t.identity = t.r == 256 && t.g == 256 && t.b == 256 && t.a == 256;
        return t;
    }

    uint32_t Apply(uint32_t p) const {
        if (identity) return p;
        const uint32_t pr = ((p & 0xFFu) * r) >> 8;
        const uint32_t pg = (((p >> 8) & 0xFFu) * g) >> 8;
        const uint32_t pb = (((p >> 16) & 0xFFu) * b) >> 8;
        const uint32_t pa = ((p >> 24) * a) >> 8;
        return Pack(pr, pg, pb, pa);
    }
};

}  // namespace Engine::Pixel
