#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/World.h"
#include "platform/render/RegionMask.h"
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
    // When set, only the part of the sprite over the mask's coverage shows (see
    // RegionMask). Renderers sharing one region share one mask.
    std::shared_ptr<const RegionMask> mask;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    uint32_t sequence_ = 0;  // first-enable order, for ties
    size_t registryIndex_ = static_cast<size_t>(-1);
};

}  // namespace Engine
