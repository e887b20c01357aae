/*
 * Picks praise texts, colours the palette and says whether a dialog may open over the game's
 * panels. Engine references are resolved at each use and tested, so an unset popup, swatch or
 * panel is skipped. RoomForDialog also depends on the stage last given to OnStage.
 */
#include "play/ui/UI.h"

#include "platform/engine/Log.h"
#include "play/color/ColorItem.h"
#include "play/ui/PanelUnlock.h"
#include "play/ui/PanelWin.h"
#include "play/ui/TextPopup.h"

namespace Controller {

void UI::Awake() {
    Core::Singleton<UI>::Awake();
}

void UI::ShowTextPopup() {
    Item::TextPopup* popup = textPopup.Get();
    if (!popup || textList.empty()) return;
    const int index = GetWorld().GetRandom().Range(0, static_cast<int>(textList.size()));
    popup->Show(textList[static_cast<size_t>(index)]);
}

void UI::SetColorItem(int level, int id) {
    const Data::LevelDataInfo* entry = nullptr;
    if (lvData && level >= 0 && level < static_cast<int>(lvData->lvDataList.size()))
        entry = lvData->lvDataList[static_cast<size_t>(level)].get();
    // The check runs before a swatch is touched, so a bad level or id leaves the row and the
    // palette as they were.
    if (!entry || id < 0 || id >= static_cast<int>(entry->colorInfo.levelColors.size())) {
        Engine::Log::Error(Engine::Str("UI: level ", level + 1, " has no colour list ", id));
        return;
    }
    const std::vector<Engine::Color>& colors =
        entry->colorInfo.levelColors[static_cast<size_t>(id)].colors;
    // With three colours and five swatches, 0 to 2 are coloured and 3 and 4 hidden; colours beyond
    // the last swatch are dropped.
    for (size_t i = 0; i < colorItems.size(); ++i) {
        Item::ColorItem* item = colorItems[i].Get();
        if (!item) continue;
        // A list shorter than the row leaves no stale colour on the swatches it lacks.
        const bool has = i < colors.size();
        item->GetObject().SetActive(has);
        if (has) item->SetColor(colors[i]);
    }
    if (Engine::Object* picker = colorPicker.Get()) picker->SetActive(true);
}

bool UI::RoomForDialog() const {
    const auto shown = [](const Engine::Object* o) { return o && o->ActiveInHierarchy(); };
    const UI_Panel::PanelWin* win = panelWin.Get();
    const bool winShown = win && shown(&win->GetObject());
    if (stage_ == Stage::Complete && !winShown) return false;
    const UI_Panel::PanelUnlock* unlock = win ? win->pUnlock.Get() : nullptr;
    // The unlock panel is reached through the win panel, so without one it counts as 0. Win and
    // unlock both showing make 2, and the answer is false.
    const int panels = (winShown ? 1 : 0) + (unlock && shown(&unlock->GetObject()) ? 1 : 0) +
                       (shown(panelComingSoon.Get()) ? 1 : 0);
    return panels <= 1;
}

}  // namespace Controller
