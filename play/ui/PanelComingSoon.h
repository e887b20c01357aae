#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/widgets/Button.h"

namespace UI_Panel {

// Shown once every playable level is finished: a note that more are coming and a way home.
class PanelComingSoon : public Engine::Component {
public:
    Engine::Ref<Engine::Button> homeButton;
    // Parts of the game screen that speak of a level in play, hidden while this shows.
    std::vector<Engine::Ref<Engine::Object>> levelParts;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHomeButton();
};

}  // namespace UI_Panel
