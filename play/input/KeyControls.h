#pragma once

#include "platform/engine/World.h"

namespace Item {

// Play without touching the screen: holding Space (a gamepad's A) draws and paints like a
// held finger, 1 to 3 pick the palette's swatches while it is offered (numbered left to right as
// they stand on the screen), and Undo (Ctrl+Z, a
// gamepad's X) takes a step back like the undo button. One per game scene, beside the
// drawing controller.
class KeyControls : public Engine::Component {
public:
    void Update() override;

private:
    void PickSwatch(size_t index);
    bool holding_ = false;
};

}  // namespace Item
