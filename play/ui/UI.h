#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/core/Singleton.h"
#include "level/data/LevelData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "play/PlayStage.h"

namespace Data {
class ColorData;
}
namespace Item {
class ColorItem;
class TextPopup;
}  // namespace Item
namespace UI_Panel {
class PanelGame;
class PanelWin;
}  // namespace UI_Panel

namespace Controller {

// The game scene's UI controller: holds the scene's panels and shows what the drawing
// controller announces; the scene author connects the two. Every field is set by that author.
class UI : public Core::Singleton<UI> {
public:
    Engine::Ref<UI_Panel::PanelGame> panelGame;   // heads-up panel, shown during play
    Engine::Ref<UI_Panel::PanelWin> panelWin;     // completion panel, authored hidden
    Engine::Ref<Engine::Object> panelComingSoon;  // shown past the last playable level
    std::vector<std::string> textList;            // praise texts (already localised)
    Engine::Ref<Item::TextPopup> textPopup;
    Engine::Ref<Engine::Object> colorPicker;               // the palette panel, authored hidden
    std::vector<Engine::Ref<Item::ColorItem>> colorItems;  // swatch i shows colour i
    std::shared_ptr<const Data::ColorData> colorData;      // authoring asset; unread in play
    std::shared_ptr<const Data::LevelData> lvData;         // the level catalogue

    void Awake() override;

    // A praise popup with a random entry of textList.
    void ShowTextPopup();
    // Fills the swatches from colour list `id` of catalogue entry `level` (level number - 1)
    // and shows the palette. A list shorter than the row of swatches hides the swatches it
    // has no colour for.
    void SetColorItem(int level, int id);
    // Whether a dialog opened over the game now would cover at most one panel: not in the
    // celebration, whose completion panel (and perhaps its pen-unlocked panel) would open
    // under it, and not while one panel shows over another.
    bool RoomForDialog() const;
    // The stage the drawing controller last announced.
    void OnStage(Stage stage) { stage_ = stage; }

private:
    Stage stage_ = Stage::None;
};

}  // namespace Controller
