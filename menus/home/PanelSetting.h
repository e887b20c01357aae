#pragma once

#include "platform/engine/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Toggle.h"

namespace UI_Panel {

// The settings window over the home panel: three toggles bound to the saved sound, music and
// vibration settings, and a close button. Further rows (language, about) are their own
// components under the same panel.
class PanelSetting : public Engine::Component {
public:
    Engine::Ref<Engine::Toggle> soundToggle;
    Engine::Ref<Engine::Toggle> musicToggle;
    Engine::Ref<Engine::Toggle> vibrateToggle;
    Engine::Ref<Engine::Button> closeButton;

    void OnEnable() override;
    void Start() override;

    void OnSoundToggle(bool value);
    void OnMusicToggle(bool value);
    void OnVibrateToggle(bool value);
    void OnCloseButton();
};

}  // namespace UI_Panel
