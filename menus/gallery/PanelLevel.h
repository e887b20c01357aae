#pragma once

#include "menus/scroll/InfiniteScroller.h"
#include "platform/engine/World.h"
#include "platform/widgets/Button.h"

namespace UI_Panel {

// The gallery: rows of thumbnails on a recycling scroller, laid out at every opening around
// the newest finished picture. Its home button only hides it.
class PanelLevel : public Engine::Component {
public:
    // The fewest pictures offered, whatever the columns.
    static constexpr int kMinPictures = 150;

    Engine::Ref<Scroll::InfiniteScroller> scroller;
    Engine::Ref<Engine::Button> homeButton;
    // The number of playable levels; the gallery offers at least kMinPictures slots and enough for
    // every playable level.
    int playableLimit = 150;
    int columns = 2;  // thumbnails a row, as the row template builds them

    void Awake() override;

    void Initialize();
    void OnHomeButton();
    int RowCount() const;
    // The row of the newest finished picture, or 0 when none is finished.
    int NewestRow() const;
};

}  // namespace UI_Panel
