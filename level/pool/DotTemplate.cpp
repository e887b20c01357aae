/*
 * Builds the factory that makes one dot per call. The lambda copies the pulse length, so the
 * returned template stays usable after this function ends.
 */
#include "level/pool/DotTemplate.h"

#include "level/pool/PoolObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace Pooling {

Engine::Template DotTemplate(float pulseSeconds) {
    return [pulseSeconds](Engine::World& world, Engine::Object* parent) -> Engine::Object& {
        Engine::Object& dot = world.CreateObject("dot", parent);
        auto& sprite = dot.Add<Engine::SpriteRenderer>();
        sprite.sprite = Engine::DotSprite();
        auto& pool = dot.Add<PoolObject>();
        pool.s = sprite;
        // SetColor copies these when it creates the tween; changing them later has no effect.
        pool.pulseDuration = pulseSeconds;
        pool.pulseStyle = Engine::Tween::Style::PingPong;
        return dot;
    };
}

}  // namespace Pooling
