#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace Item {

// Keeps the whole pen in sight while its tip stays on the dot: near the screen's right edge
// the drawing leans left instead of right, and where it would reach up into the top bar (the
// level, the coins) it hangs down from its tip. Sits on the pen object.
class PenInView : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> camera;
    Engine::Vec2 reach;      // world units the drawing reaches right of and above its tip
    float topBand = 200.0f;  // screen units at the top kept for the heads-up bar

    void Update() override;
};

}  // namespace Item
