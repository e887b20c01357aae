#include "play/access/PanelComfort.h"

#include "play/access/InterfaceLayout.h"

namespace UI_Panel {

void PanelComfort::Awake() {
    if (Engine::Button* b = openButton.Get()) b->onClick.Add(this, &PanelComfort::OnOpen);
    if (Engine::Button* b = closeButton.Get()) b->onClick.Add(this, &PanelComfort::OnClose);
}

void PanelComfort::OnOpen() {
    if (Engine::Object* p = page.Get()) p->SetActive(true);
}

void PanelComfort::OnClose() {
    if (Engine::Object* p = page.Get()) p->SetActive(false);
    // A larger interface chosen here shows on the screens around at once.
    if (auto* layout = GetWorld().FindActive<Item::InterfaceLayout>()) layout->Refresh();
}

}  // namespace UI_Panel
