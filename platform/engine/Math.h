/*
 * Supplies small vector and colour value types whose constexpr operators return a new value and
 * leave their operands unchanged.
 */
#pragma once

namespace Engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Exact comparison with no tolerance: results that differ by rounding are unequal, and a NaN
    // component never equals itself.
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Component-wise product, as scales compose down a hierarchy.
    constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr bool operator==(const Vec3&) const = default;
    // The neutral factor for Scaled; a default Vec3 is all zeros and would scale everything to
    // nothing.
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
};

// Straight (not premultiplied) RGBA, each channel 0..1.
struct Color {
    // Defaults to opaque white, so Color{r, g, b} keeps alpha 1.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
};

}  // namespace Engine
