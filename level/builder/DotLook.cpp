/*
 * Small setters for a dot's look. Scale belongs to the object itself and always applies, while
 * colour and order go to its sprite renderer and are skipped when it has none.
 */
#include "level/builder/DotLook.h"

#include "platform/render/SpriteRenderer.h"

namespace PathCreator {

void SetDotScale(Engine::Object& dot, Engine::Vec3 scale) {
    dot.SetLocalScale(scale);
}

void SetDotRenderOrder(Engine::Object& dot, int order) {
    if (auto* sprite = dot.Get<Engine::SpriteRenderer>()) sprite->sortingOrder = order;
}

void SetDotColor(Engine::Object& dot, Engine::Color color) {
    if (auto* sprite = dot.Get<Engine::SpriteRenderer>()) sprite->color = color;
}

void SetDotScaleAndColor(Engine::Object& dot, Engine::Vec3 scale, Engine::Color color) {
    SetDotScale(dot, scale);
    SetDotColor(dot, color);
}

}  // namespace PathCreator
