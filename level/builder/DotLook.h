#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace PathCreator {

// The look of one dot: local scale, sprite colour and sorting order. The sprite steps do
// nothing on an object without a sprite renderer.
void SetDotScale(Engine::Object& dot, Engine::Vec3 scale);
void SetDotRenderOrder(Engine::Object& dot, int order);
void SetDotColor(Engine::Object& dot, Engine::Color color);
// The local scale first, then the sprite colour.
void SetDotScaleAndColor(Engine::Object& dot, Engine::Vec3 scale, Engine::Color color);

}  // namespace PathCreator
