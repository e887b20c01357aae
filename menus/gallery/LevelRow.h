#pragma once

#include <vector>

#include "menus/gallery/ItemLevel.h"
#include "menus/scroll/ScrollerItem.h"

namespace Scroll {

// One gallery row on the recycling scroller: its thumbnails show the levels after the
// index x (thumbnails per row) levels before it.
class LevelRow : public ScrollerItem {
public:
    std::vector<Engine::Ref<Item::ItemLevel>> items;  // in display order

    void UpdateItem() override;
};

}  // namespace Scroll
