/*
 * Turns a row index into level numbers: with two thumbnails, index 3 gives levels 7 and 8.
 */
#include "menus/gallery/LevelRow.h"

namespace Scroll {

void LevelRow::UpdateItem() {
    // Empty references count too, so a missing thumbnail does not shift the numbers after it.
    const int perRow = static_cast<int>(items.size());
    for (int i = 0; i < perRow; ++i)
        if (Item::ItemLevel* item = items[static_cast<size_t>(i)].Get())
            item->Setup(index * perRow + i + 1);
}

}  // namespace Scroll
