#pragma once

#include <vector>

#include "platform/engine/World.h"
#include "platform/tween.h"

namespace UI_Panel {

// Plays its tweens each time its panel is shown and rewinds them when it is hidden, so every
// opening has the same entrance.
class Entrance : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Tween>> tweens;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace UI_Panel
