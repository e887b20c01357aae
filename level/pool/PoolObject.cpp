/*
 * Colours a dot and runs its pulse, adding the tween only when a pulse is first asked for.
 * ReturnToPool hands the dot to the callback set by Initialize and does nothing before that.
 */
#include "level/pool/PoolObject.h"

namespace Pooling {

void PoolObject::Awake() {
    // Exact lookups: this runs once per dot of every level built.
    if (!s) s = GetObject().GetExact<Engine::SpriteRenderer>();
    if (!tColor) tColor = GetObject().GetExact<Engine::TweenColor>();
}

void PoolObject::SetColor(Engine::Color c, bool show) {
    if (Engine::SpriteRenderer* sprite = s.Get()) sprite->color = c;
    Engine::TweenColor* tween = tColor.Get();
    if (!tween) {
        if (!show) return;  // no pulse to stop
        tween = &GetObject().Add<Engine::TweenColor>();
        tween->duration = pulseDuration;
        tween->curve = pulseCurve;
        tween->style = pulseStyle;
        tColor = tween;
    }
    if (show) {
        // Rewritten for each pulse, because a reused tween still holds the colour of the previous
        // one.
        tween->from = c;
        tween->to = kPulseGrey;
        tween->PlayForward();
    } else {
        // The sprite already got c above, so stopping here does not leave it at a half-way shade.
        tween->SetEnabled(false);
    }
}

void PoolObject::Initialize(std::function<void(PoolObject&)> returnAction) {
    returnToPool = std::move(returnAction);
}

void PoolObject::ReturnToPool() {
    if (returnToPool) returnToPool(*this);
}

}  // namespace Pooling
