/*
 * Points both of an item's references at the object it sits on.
 */
#include "menus/scroll/ScrollerItem.h"

namespace Scroll {

void ScrollerItem::Initialize() {
    go = &GetObject();
    t = &GetObject();
}

}  // namespace Scroll
