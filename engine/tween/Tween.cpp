/*
 * Moves a tween's progress, factor_, between 0 and 1 and passes the eased value to the subclass's
 * Apply. Enabling a tween registers it with TweenSystem, whose tick calls Advance; disabling
 * removes it.
 */
#include <algorithm>
#include <cmath>

#include "engine/tween/TweenSystem.h"
#include "platform/tween.h"

namespace Engine {

namespace {
constexpr size_t kNoSlot = static_cast<size_t>(-1);
}

void Tween::Play(bool forward) {
    direction_ = forward ? 1.0f : -1.0f;
    if (!Enabled()) SetEnabled(true);
    Sample(factor_);
}

void Tween::ResetToBeginning() {
    delayLeft_ = delay;
    Sample(direction_ > 0.0f ? 0.0f : 1.0f);
}

void Tween::Sample(float t) {
    factor_ = std::clamp(t, 0.0f, 1.0f);
    Apply(customCurve ? customCurve(factor_) : Evaluate(curve, factor_));
}

void Tween::Advance(float dt) {
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // Time left over after the delay still counts: 0.02 s of delay and a step of 0.05 s leave
        // 0.03 s.
        dt = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    float f =
        duration > 0.0f ? factor_ + direction_ * dt / duration : (direction_ > 0.0f ? 1.0f : 0.0f);
    switch (style) {
        case Style::Once:
            if ((direction_ > 0.0f && f >= 1.0f) || (direction_ < 0.0f && f <= 0.0f)) {
                Sample(f);
                Finish();
                return;
            }
            break;
        case Style::Loop:
            if (duration <= 0.0f) break;
            // From 0.9, a step of 0.2 gives 1.1 and wraps to 0.1; running backward, -0.1 wraps to
            // 0.9.
            f -= std::floor(f);  // keeps the overshoot
            break;
        case Style::PingPong:
            if (duration <= 0.0f) break;
            // Reflect at either end as often as the step passes one.
            while (f > 1.0f || f < 0.0f) {
                f = f > 1.0f ? 2.0f - f : -f;
                direction_ = -direction_;
            }
            break;
    }
    Sample(f);
}

void Tween::Finish() {
    // Disabled before the handlers run, so a handler can play the tween again without it being
    // switched off afterwards.
    SetEnabled(false);
    onFinished.Invoke();
}

void Tween::OnEnable() {
    delayLeft_ = delay;
    GetWorld().GetSystem<TweenSystem>().Add(*this);
}

void Tween::OnDisable() {
    if (slot_ == kNoSlot) return;
    if (auto* system = GetWorld().FindSystem<TweenSystem>()) system->Remove(*this);
}

}  // namespace Engine
