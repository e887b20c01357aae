#include "play/color/ColorItem.h"

#include "play/ui/UI.h"

namespace Item {

void ColorItem::Awake() {
    if (Engine::Button* b = button.Get()) b->onClick.Add(this, &ColorItem::OnClick);
}

void ColorItem::SetColor(Engine::Color c) {
    color = c;
    if (Engine::Button* b = button.Get()) {
        b->normalColor = c;
        b->pressedColor = c;
        b->hoverColor = c;
        // Re-tint at once: the button shows its state colour only when its state changes.
        b->SetInteractable(b->IsInteractable());
    }
}

void ColorItem::OnClick() {
    if (Controller::UI* ui = Controller::UI::Instance.Get())
        if (Engine::Object* picker = ui->colorPicker.Get()) picker->SetActive(false);
    onPick(color);
}

}  // namespace Item
