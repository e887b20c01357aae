/*
 * Evaluates curve points by repeated interpolation and supplies the vector helpers that the path
 * code shares.
 */
#include "level/path/Bezier.h"

#include <cmath>

namespace PathCreator {

using Engine::Vec2;

namespace Geometry {

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Vec2 Normalize(Vec2 v) {
    const float length = Length(v);
    // The cut-off keeps coinciding points from causing a division by zero.
    if (length > 0.00001f) return {v.x / length, v.y / length};
    return {};
}

}  // namespace Geometry

Vec2 Bezier::EvaluateQuadratic(Vec2 a, Vec2 b, Vec2 c, float t) {
    t = Geometry::Clamp01(t);
    const Vec2 p0 = Geometry::LerpClamped(a, b, t);
    const Vec2 p1 = Geometry::LerpClamped(b, c, t);
    return Geometry::LerpClamped(p0, p1, t);
}

// At t = 0.5 this gives (a + 3b + 3c + d) / 8.
Vec2 Bezier::EvaluateCubic(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    const Vec2 q0 = EvaluateQuadratic(a, b, c, t);
    const Vec2 q1 = EvaluateQuadratic(b, c, d, t);
    return Geometry::LerpClamped(q0, q1, Geometry::Clamp01(t));
}

}  // namespace PathCreator
