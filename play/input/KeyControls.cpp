#include "play/input/KeyControls.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Input.h"
#include "play/color/ColorItem.h"
#include "play/controller/GameController.h"
#include "play/ui/PanelGame.h"
#include "play/ui/UI.h"

namespace Item {

void KeyControls::Update() {
    Controller::GameController* game = Controller::GameController::Instance.Get();
    if (!game) return;
    const Engine::Input& input = GetWorld().GetInput();
    using Engine::Key;
    if (input.GetKeyDown(Key::Space) && game->InPlay()) {
        holding_ = true;
        game->isTapping = true;
    }
    // A finger lifted meanwhile has ended the press already; the key's release still ends
    // the hold it began.
    if (holding_ && input.GetKeyUp(Key::Space)) {
        holding_ = false;
        if (game->isTapping) {
            game->isTapping = false;
            game->StopDraw();
        }
    }
    // The controller does not draw while the pointer rests on a widget, which is about
    // fingers and clicks; a held key draws wherever the mouse happens to be.
    if (holding_ && game->isTapping && game->ignoreMouse && !game->win) {
        game->Draw();
        if (game->DotsLeft() == 0) {
            game->isTapping = false;
            game->StopDraw();
        }
    }
    if (input.GetKeyDown(Key::Digit1)) PickSwatch(0);
    if (input.GetKeyDown(Key::Digit2)) PickSwatch(1);
    if (input.GetKeyDown(Key::Digit3)) PickSwatch(2);
    if (input.GetKeyDown(Key::Undo)) {
        Controller::UI* ui = Controller::UI::Instance.Get();
        if (UI_Panel::PanelGame* panel = ui ? ui->panelGame.Get() : nullptr)
            panel->OnBackButton();
        else
            game->BackStep();
    }
}

void KeyControls::PickSwatch(size_t index) {
    Controller::UI* ui = Controller::UI::Instance.Get();
    if (!ui) return;
    // Only what a finger could tap: the palette on screen, a swatch shown.
    const Engine::Object* picker = ui->colorPicker.Get();
    if (!picker || !picker->ActiveInHierarchy()) return;
    // Numbered as the player reads them, left to right on the screen, whatever order the
    // layout (a left-handed one, say) put them in.
    std::vector<ColorItem*> shown;
    for (const auto& ref : ui->colorItems)
        if (ColorItem* item = ref.Get(); item && item->GetObject().ActiveInHierarchy())
            shown.push_back(item);
    std::stable_sort(shown.begin(), shown.end(), [](const ColorItem* a, const ColorItem* b) {
        return a->GetObject().WorldPosition().x < b->GetObject().WorldPosition().x;
    });
    if (index < shown.size()) shown[index]->OnClick();
}

}  // namespace Item
