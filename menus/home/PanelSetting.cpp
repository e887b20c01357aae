/*
 * Keeps three toggles in step with the saved settings: each showing copies the saved values in,
 * and each change by the player is written back at once through its handler. There is no separate
 * save step, so closing only hides the window.
 */
#include "menus/home/PanelSetting.h"

#include "frame/data/GameData.h"
#include "platform/widgets/PanelMotion.h"

namespace UI_Panel {

using Data::GameData;

void PanelSetting::OnEnable() {
    // Showing the saved values is not a change to write back.
    if (Engine::Toggle* t = soundToggle.Get()) t->SetValueWithoutNotify(GameData::Sound());
    if (Engine::Toggle* t = musicToggle.Get()) t->SetValueWithoutNotify(GameData::Music());
    if (Engine::Toggle* t = vibrateToggle.Get()) t->SetValueWithoutNotify(GameData::Vibrate());
}

// Handlers are added here and not in OnEnable, which runs at every showing and would add them
// again.
void PanelSetting::Start() {
    if (Engine::Toggle* t = soundToggle.Get()) t->onChange.Add(this, &PanelSetting::OnSoundToggle);
    if (Engine::Toggle* t = musicToggle.Get()) t->onChange.Add(this, &PanelSetting::OnMusicToggle);
    if (Engine::Toggle* t = vibrateToggle.Get())
        t->onChange.Add(this, &PanelSetting::OnVibrateToggle);
    if (Engine::Button* b = closeButton.Get()) b->onClick.Add(this, &PanelSetting::OnCloseButton);
}

void PanelSetting::OnSoundToggle(bool value) {
    GameData::SetSound(value);
}

void PanelSetting::OnMusicToggle(bool value) {
    GameData::SetMusic(value);
}

void PanelSetting::OnVibrateToggle(bool value) {
    GameData::SetVibrate(value);
}

void PanelSetting::OnCloseButton() {
    Engine::PanelMotion::Hide(GetObject());
}

}  // namespace UI_Panel
