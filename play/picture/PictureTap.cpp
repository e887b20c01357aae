#include "play/picture/PictureTap.h"

#include "frame/data/GameData.h"

namespace Item {

void PictureTap::Awake() {
    if (Engine::Button* b = button.Get()) b->onClick.Add(this, &PictureTap::OnClick);
}

void PictureTap::OnClick() {
    const int n = level ? level() : 0;
    UI_Panel::PanelPicture* panel = view.Get();
    // Levels below the saved one are finished.
    if (!panel || n < 1 || n >= Data::GameData::Level()) return;
    panel->Show(n);
}

}  // namespace Item
