#pragma once

#include "platform/engine/Math.h"

namespace PathCreator {

// Quadratic and cubic Bezier curves by nested linear interpolation. The parameter is
// clamped at every step, so t above 1 gives the end point and t below 0 the start.
class Bezier {
public:
    static Engine::Vec2 EvaluateQuadratic(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c, float t);
    static Engine::Vec2 EvaluateCubic(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c,
                                      Engine::Vec2 d, float t);
};

// Shared helpers of the path code, all in 32-bit float.
namespace Geometry {

inline float Clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

// p + (q - p) * t with t already clamped.
inline Engine::Vec2 LerpClamped(Engine::Vec2 p, Engine::Vec2 q, float t) {
    return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
}

float Length(Engine::Vec2 v);

// v divided by its length; the zero vector for a length of 0.00001 or less.
Engine::Vec2 Normalize(Engine::Vec2 v);

}  // namespace Geometry

}  // namespace PathCreator
