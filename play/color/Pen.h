#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"

namespace Item {

// The pen that follows the drawing. Only the sprites of `partColor` take the pen's colour;
// the rest of the drawing keeps its own look.
class Pen : public Engine::Component {
public:
    static constexpr Engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

    std::vector<Engine::Ref<Engine::SpriteRenderer>> partColor;

    // A new pen is black.
    void Awake() override;

    void SetColor(Engine::Color color);
};

}  // namespace Item
