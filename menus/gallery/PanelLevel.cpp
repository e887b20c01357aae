#include "menus/gallery/PanelLevel.h"

#include <algorithm>

namespace UI_Panel {

void PanelLevel::Awake() {
    if (Engine::Button* b = homeButton.Get()) b->onClick.Add(this, &PanelLevel::OnHomeButton);
}

int PanelLevel::RowCount() const {
    // Two thumbnails a row: every playable level gets a slot, however long the pack.
    return std::max(kMinRows, (playableLimit + 1) / 2);
}

void PanelLevel::Initialize() {
    // The row handler holds nothing, so one serves every opening.
    static const Scroll::ItemUpdateHandler rowHandler = [](Scroll::ScrollerItem& row) {
        row.UpdateItem();
    };
    if (Scroll::InfiniteScroller* s = scroller.Get()) s->Initialize(RowCount(), rowHandler);
}

void PanelLevel::OnHomeButton() {
    GetObject().SetActive(false);
}

}  // namespace UI_Panel
