#pragma once

#include <cstdint>

#include "platform/engine/World.h"
#include "platform/render/Sprite.h"

namespace Engine {

// Draws a sprite at its object's world position, scaled by its world scale (x, y; a
// negative scale mirrors), pivot at the position. Higher sortingOrder draws above lower;
// equal orders draw in the order the renderers were first enabled.
class SpriteRenderer : public Component {
public:
    Sprite sprite;
    Color color;  // multiplies the sprite's pixels, alpha included
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    uint32_t sequence_ = 0;  // first-enable order, for ties
    size_t registryIndex_ = static_cast<size_t>(-1);
};

}  // namespace Engine
