/*
 * Turns requests from play into UI changes: a random praise text goes to the popup, and one colour
 * list of a catalogue entry goes to the swatches before the palette is shown.
 */
#include "play/ui/UI.h"

#include "platform/engine/Log.h"
#include "play/color/ColorItem.h"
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
    // A missing catalogue, entry or list ends here, before any swatch is touched, so the palette
    // stays as it was. The log gives the level number, not the index: index 9 is logged as level
    // 10.
    if (!entry || id < 0 || id >= static_cast<int>(entry->colorInfo.levelColors.size())) {
        Engine::Log::Error(Engine::Str("UI: level ", level + 1, " has no colour list ", id));
        return;
    }
    const std::vector<Engine::Color>& colors =
        entry->colorInfo.levelColors[static_cast<size_t>(id)].colors;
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

}  // namespace Controller
