#pragma once

#include <functional>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween.h"

namespace Pooling {

// The component on every dot: its sprite and the colour pulse of a dot that waits to be
// coloured.
class PoolObject : public Engine::Component {
public:
    static constexpr Engine::Color kPulseGrey{0.7f, 0.7f, 0.7f, 1.0f};

    Engine::Ref<Engine::SpriteRenderer> s;
    // The colour pulse. A level holds tens of thousands of dots and few of them ever pulse,
    // so unless the template adds one the tween is made on the first pulse, with the
    // timing and repeat style below (set on the template).
    Engine::Ref<Engine::TweenColor> tColor;
    float pulseDuration = 0.5f;
    Engine::Ease pulseCurve = Engine::Ease::Linear;
    Engine::Tween::Style pulseStyle = Engine::Tween::Style::PingPong;
    std::function<void(PoolObject&)> returnToPool;

    // Sets the sprite colour to `c`; with `show` the colour then pulses between `c` and a
    // light grey, without it any pulse stops and the dot stays at `c`.
    void SetColor(Engine::Color c, bool show);
    void Initialize(std::function<void(PoolObject&)> returnAction);
    void ReturnToPool();

    // Finds the sprite and tween on the dot when the template did not set them.
    void Awake() override;
};

}  // namespace Pooling
