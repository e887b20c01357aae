/*
 * Turns a tween's progress into an eased value with closed-form curves, each running from 0 at t =
 * 0 to 1 at t = 1. Input is not clamped here.
 */
#include <cmath>
#include <numbers>

#include "platform/tween.h"

namespace Engine {

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::EaseIn:
            return t * t;
        case Ease::EaseOut:
            return t * (2.0f - t);
        case Ease::EaseInOut:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        // Overshoots before settling: t = 0.5 already gives about 1.09, so callers must accept
        // values above 1.
        case Ease::BackOut: {
            const float c1 = 1.70158f;
            const float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        // Four parabolas joined where they reach 1; the later ones dip to 0.75, 0.9375 and
        // 0.984375, each bounce shallower.
        case Ease::BounceOut: {
            const float n1 = 7.5625f;
            const float d1 = 2.75f;
            if (t < 1.0f / d1) return n1 * t * t;
            if (t < 2.0f / d1) {
                t -= 1.5f / d1;
                return n1 * t * t + 0.75f;
            }
            if (t < 2.5f / d1) {
                t -= 2.25f / d1;
                return n1 * t * t + 0.9375f;
            }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
        case Ease::Sine:
            return 0.5f - 0.5f * std::cos(t * std::numbers::pi_v<float>);
    }
    return t;
}

}  // namespace Engine
