#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace Core {

// Object utilities without state. The sprite steps do nothing on an object without a sprite
// renderer.
class GameUtils {
public:
    static void SetScale(Engine::Object& t, Engine::Vec3 scale);
    static void SetRenderOrder(Engine::Object& t, int order);
    static void SetColor(Engine::Object& t, Engine::Color color);
    // The local scale first, then the sprite colour.
    static void SetScaleAndColor(Engine::Object& t, Engine::Vec3 scale, Engine::Color color);
};

}  // namespace Core
