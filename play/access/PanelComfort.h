#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/widgets/Button.h"

namespace UI_Panel {

// The settings page of the help and comfort options (their toggles are an OptionToggles on
// the page): the open button shows the page, its close button hides it. Sits on an object
// that stays active, as the page is authored hidden.
class PanelComfort : public Engine::Component {
public:
    Engine::Ref<Engine::Button> openButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Object> page;

    void Awake() override;
    void OnOpen();
    void OnClose();
};

}  // namespace UI_Panel
