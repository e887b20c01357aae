#include "menus/gallery/PanelLevel.h"

#include <algorithm>

#include "frame/data/GameData.h"
#include "platform/widgets/PanelMotion.h"

namespace UI_Panel {

void PanelLevel::Awake() {
    if (Engine::Button* b = homeButton.Get()) b->onClick.Add(this, &PanelLevel::OnHomeButton);
}

int PanelLevel::RowCount() const {
    // Every playable level gets a slot, however long the pack.
    const int c = std::max(1, columns);
    return (std::max(kMinPictures, playableLimit) + c - 1) / c;
}

int PanelLevel::NewestRow() const {
    const int newest = std::min(Data::GameData::Level() - 1, RowCount() * std::max(1, columns));
    return newest < 1 ? 0 : (newest - 1) / std::max(1, columns);
}

void PanelLevel::Initialize() {
    // The row handler holds nothing, so one serves every opening.
    static const Scroll::ItemUpdateHandler rowHandler = [](Scroll::ScrollerItem& row) {
        row.UpdateItem();
    };
    Scroll::InfiniteScroller* s = scroller.Get();
    if (!s) return;
    s->Initialize(RowCount(), rowHandler);
    if (NewestRow() > 0) s->FocusOnChild(NewestRow());
}

void PanelLevel::OnHomeButton() {
    Engine::PanelMotion::Hide(GetObject());
}

}  // namespace UI_Panel
