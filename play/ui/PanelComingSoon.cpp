/*
 * Hides the level's parts of the game screen while this panel is enabled; its button fades to the
 * home scene.
 */
#include "play/ui/PanelComingSoon.h"

#include "frame/fade/SceneFade.h"
#include "platform/names.h"

namespace UI_Panel {

void PanelComingSoon::Awake() {
    if (Engine::Button* b = homeButton.Get()) b->onClick.Add(this, &PanelComingSoon::OnHomeButton);
}

void PanelComingSoon::OnEnable() {
    for (const auto& part : levelParts)
        if (Engine::Object* o = part.Get()) o->SetActive(false);
}

// Every part comes back on, whatever its state was before the panel showed.
void PanelComingSoon::OnDisable() {
    for (const auto& part : levelParts)
        if (Engine::Object* o = part.Get()) o->SetActive(true);
}

void PanelComingSoon::OnHomeButton() {
    Controller::SceneFade::Load(GetWorld(), Names::kHomeScene);
}

}  // namespace UI_Panel
