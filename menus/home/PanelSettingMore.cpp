/*
 * Steps through the languages that have string tables, saves the choice, and opens and fills the
 * about page. OnLanguageButton writes the language under kLanguageKey, and ApplySavedLanguage
 * reads it back from the same key.
 */
#include "menus/home/PanelSettingMore.h"

#include <algorithm>
#include <vector>

#include "frame/data/GameData.h"
#include "platform/app.h"
#include "platform/engine/Log.h"
#include "platform/localisation.h"
#include "platform/widgets/PanelMotion.h"

namespace UI_Panel {

using Data::GameData;

void PanelSettingMore::Awake() {
    if (Engine::Button* b = languageButton.Get())
        b->onClick.Add(this, &PanelSettingMore::OnLanguageButton);
    if (Engine::Button* b = aboutButton.Get())
        b->onClick.Add(this, &PanelSettingMore::OnAboutButton);
}

void PanelSettingMore::OnLanguageButton() {
    Engine::Localisation& strings = GetWorld().GetSystem<Engine::Localisation>();
    std::vector<std::string> languages = strings.Languages();
    if (languages.empty()) return;
    // Sorting gives a fixed order, so repeated presses reach every language whatever order the
    // tables come in.
    std::sort(languages.begin(), languages.end());
    auto at = std::find(languages.begin(), languages.end(), strings.Language());
    // With de, en and fr, en leads to fr and fr wraps round to de; a current language not in the
    // list starts at de.
    const std::string next =
        (at == languages.end() || at + 1 == languages.end()) ? languages.front() : *(at + 1);
    // Saved only once the switch has worked, so a refused language is not stored.
    if (strings.SetLanguage(next)) GameData::SetDataString(kLanguageKey, next, "");
}

void PanelSettingMore::OnAboutButton() {
    if (Engine::Object* page = about.Get()) page->SetActive(true);
}

void PanelSettingMore::ApplySavedLanguage(Engine::World& world) {
    const std::string saved = GameData::GetDataString(kLanguageKey, "", "");
    // An empty value leaves before the lookup, so it logs no warning.
    if (saved.empty()) return;
    if (!world.GetSystem<Engine::Localisation>().SetLanguage(saved))
        Engine::Log::Warning(Engine::Str("Settings: saved language \"", saved,
                                         "\" has no string table; keeping the current one"));
}

void PanelAbout::Awake() {
    if (Engine::Button* b = closeButton.Get()) b->onClick.Add(this, &PanelAbout::OnCloseButton);
    if (Engine::Label* l = versionText.Get()) l->SetText(Platform::App().version);
}

void PanelAbout::OnCloseButton() {
    Engine::PanelMotion::Hide(GetObject());
}

}  // namespace UI_Panel
