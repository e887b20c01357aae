#pragma once

#include <string>

#include "platform/engine/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"

namespace UI_Panel {

// The rows of the settings panel beyond its three toggles: the language, switched in turn
// through the game's string tables and saved, and the way to the about page.
class PanelSettingMore : public Engine::Component {
public:
    static constexpr const char* kLanguageKey = "LANGUAGE";

    Engine::Ref<Engine::Button> languageButton;
    Engine::Ref<Engine::Button> aboutButton;
    Engine::Ref<Engine::Object> about;

    void Awake() override;

    void OnLanguageButton();
    void OnAboutButton();

    // Puts the saved language in use; a saved name without a table changes nothing.
    static void ApplySavedLanguage(Engine::World& world);
};

// The about page: the game's version and the credits the art and font licences ask for.
class PanelAbout : public Engine::Component {
public:
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Label> versionText;

    void Awake() override;
    void OnCloseButton();
};

}  // namespace UI_Panel
