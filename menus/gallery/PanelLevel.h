#pragma once

#include "menus/scroll/InfiniteScroller.h"
#include "platform/engine/World.h"
#include "platform/widgets.h"

namespace UI_Panel {

// The gallery: rows of two thumbnails on a recycling scroller, laid out from the first row at
// every opening. Its home button only hides it.
class PanelLevel : public Engine::Component {
public:
    static constexpr int kMinRows = 75;

    Engine::Ref<Scroll::InfiniteScroller> scroller;
    Engine::Ref<Engine::Button> homeButton;
    // The number of playable levels; the gallery offers at least kMinRows rows and enough for
    // every playable level.
    int playableLimit = 150;

    void Awake() override;

    void Initialize();
    void OnHomeButton();
    int RowCount() const;
};

}  // namespace UI_Panel
